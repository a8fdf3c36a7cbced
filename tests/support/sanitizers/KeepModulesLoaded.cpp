// Keeps every shared library mapped until the process ends. SDL unloads the GL libraries and Mesa
// its driver when a window closes; LeakSanitizer, which looks only at exit, then finds the driver's
// live allocations with nothing left pointing at them and cannot even name the module that made
// them. With the modules kept, their globals are scanned as roots and suppressions can name them.
extern "C" int dlclose(void*) { return 0; }
