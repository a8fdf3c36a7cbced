/*
 * Runs HTTP requests through libcurl, in the background or blocking in Perform. Send prepares a
 * Transfer on the calling thread and hands it to a worker, which drives the transfers it holds
 * through one multi handle and puts outcomes in a finished list. Poll empties that list and runs
 * the callbacks on its own caller's thread. A second thread runs posted work, and the task that
 * work returns reaches Poll the same way. The callback map and the id counter have no lock, so
 * Send, Cancel, Poll and pendingCount belong to one thread, while Post and PostWork touch only
 * what the mutex guards.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Both the constructor and Prepare call this, since Perform can run without any client. Threads
// arriving together wait until the first has finished the set-up.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A request with its buffers and outcome, alive as long as curl works on it.
struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  size_t maxBodyBytes = HttpClient::kMaxBodyBytes;
  bool bodyTooLarge = false;
  // Borrowed: the flag has to outlive the transfer. Null leaves progress callbacks off.
  const std::atomic<bool>* abort = nullptr;

  Transfer() = default;
  // curl keeps the address of this object and of its error buffer, so a Transfer must stay where
  // it is; handing on its unique_ptr does not move it.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The easy handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never exceeds the limit: with 90 of 100 bytes held, a
  // piece of 20 ends the transfer and the 90 remain.
  if (t.response.body.size() + bytes > t.maxBodyBytes) {
    t.bodyTooLarge = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  t.response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  Transfer& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  const std::string_view line = Trim(std::string_view(data, bytes));
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a redirect or an interim 1xx): only the last one counts.
    t.response.statusLine = line;
    t.response.headers.clear();
  } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon, so "X: a:b" gives "X" and "a:b". Repeated names stay separate
    // entries, and lines without a colon, such as the blank one at the end, are skipped.
    t.response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero result makes curl abort the transfer.
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

// A time-out curl can take: a request's own, else the client's default, within the longest allowed.
long TimeoutMillis(double requestedSeconds, double defaultSeconds) {
  // NaN fails the comparison.
  const double seconds = requestedSeconds > 0.0 ? requestedSeconds : defaultSeconds;
  // 0.5 seconds gives 500. The lower bound gives 1 ms rather than 0, which curl would take as no
  // time limit at all.
  return std::lround(std::clamp(seconds, 0.001, HttpClient::kMaxTimeoutSeconds) * 1000.0);
}

std::string SizeText(size_t bytes) {
  if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Creates and configures the easy handle; false when curl cannot make one.
bool Prepare(Transfer& t, double defaultTimeoutSeconds) {
  InitCurlOnce();
  t.easy = curl_easy_init();
  if (!t.easy) {
    t.response.networkError = "cannot start a transfer";
    return false;
  }
  CURL* e = t.easy;
  const HttpRequest& r = t.request;
  // Zero keeps the client's default limit.
  if (r.maxBodyBytes > 0) t.maxBodyBytes = r.maxBodyBytes;
  // Lets Run find the Transfer again from the bare handle in a completion message.
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, r.allowFileUrl ? "http,https,file" : "http,https");
  // Redirects have their own list, so an answer cannot lead on to a file URL even when the request
  // itself may use one.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  // Keeps curl from using signals for time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TimeoutMillis(r.timeoutSeconds, defaultTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  if (t.abort) {
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.abort);
    // curl does not call the progress function until this is switched off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  }
  for (const auto& [name, value] : r.headers) {
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  }
  if (r.method == HttpMethod::Post) {
    // No "Expect: 100-continue" round trip before the body.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    // curl does not copy the body, so t.request must stay unchanged until the transfer ends. The
    // explicit size lets the body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  return true;
}

void Finish(Transfer& t, CURLcode code) {
  long status = 0;
  // Read on failure too: a transfer that broke off after the headers still reports its status, and
  // one that got no answer reports 0.
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.response.status = static_cast<int>(status);
  if (code == CURLE_OK) return;
  // Tested first because curl itself would only report a failed write.
  if (t.bodyTooLarge) {
    t.response.networkError = "the answer is larger than " + SizeText(t.maxBodyBytes);
  } else {
    t.response.networkError = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  }
}

}  // namespace

struct HttpClient::Impl {
  // Holds either the answer to a request or a task; Poll tells them apart by whether task is set.
  // Request ids start at 1, so the 0 of a task matches none.
  struct Finished {
    RequestId id = 0;
    HttpResponse response;
    Task task;  // set for a posted task
  };

  CURLM* multi = nullptr;
  std::thread worker;
  std::thread workThread;

  // Shared with the worker.
  mutable std::mutex mutex;
  bool stopping = false;
  std::vector<std::unique_ptr<Transfer>> submitted;
  std::vector<RequestId> cancelled;
  std::vector<Finished> finished;
  std::deque<Work> work;
  std::condition_variable workPosted;

  // The owning thread's alone.
  std::unordered_map<RequestId, Callback> callbacks;
  RequestId nextId = 1;

  // May be called from any thread. A wake-up that comes while the worker is not polling makes its
  // next poll return at once, so it is not lost.
  void Wake() { curl_multi_wakeup(multi); }
  void Run();
  void RunWork();
};

void HttpClient::Impl::RunWork() {
  std::unique_lock lock(mutex);
  for (;;) {
    workPosted.wait(lock, [&] { return stopping || !work.empty(); });
    if (work.empty()) return;  // stopping, with everything posted done
    Work next = std::move(work.front());
    work.pop_front();
    // Work runs unlocked, so it may call Post or PostWork itself and does not hold up the other
    // threads.
    lock.unlock();
    Task task = next();
    next = nullptr;  // what the work held goes outside the lock
    lock.lock();
    // Once stopping, the result is dropped, as no later Poll will run it.
    if (task && !stopping) finished.push_back({0, {}, std::move(task)});
  }
}

void HttpClient::Impl::Run() {
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> starting;
    std::vector<RequestId> dropping;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      starting.swap(submitted);
      dropping.swap(cancelled);
    }
    // Starts come before drops: a request sent and cancelled between two rounds is in both lists,
    // and has to be in active for the drop to find it.
    for (auto& t : starting) {
      curl_multi_add_handle(multi, t->easy);
      const RequestId id = t->id;
      active.emplace(id, std::move(t));
    }
    for (const RequestId id : dropping) {
      // An id not found here has already finished. Its outcome may still reach Poll, which
      // discards it for want of a callback.
      if (const auto it = active.find(id); it != active.end()) {
        // A handle has to leave the multi handle before erasing the Transfer cleans it up.
        curl_multi_remove_handle(multi, it->second->easy);
        active.erase(it);
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      const CURLcode code = message->data.result;  // the message dies with the handle's removal
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
      curl_multi_remove_handle(multi, t->easy);
      Finish(*t, code);
      {
        std::lock_guard lock(mutex);
        // The response has to be moved out before the erase below destroys the Transfer.
        finished.push_back({t->id, std::move(t->response), {}});
      }
      active.erase(t->id);
    }
    // Sleeps until there is network activity, a curl timer is due or Wake is called, for a second
    // at most.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Requests still running at shutdown are detached before active destroys them; their callbacks
  // do not run.
  for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  // Has to exist before the worker starts, as Run uses it right away. The threads hold a plain
  // pointer to Impl, which stays valid because the destructor joins them first.
  impl_->multi = curl_multi_init();
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
  impl_->workThread = std::thread([impl = impl_.get()] { impl->RunWork(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    // Set under the mutex, so that the work thread cannot miss it between testing its condition
    // and going to sleep. Joining that thread waits for all work already posted.
    impl_->stopping = true;
  }
  impl_->Wake();
  impl_->workPosted.notify_all();
  impl_->worker.join();
  impl_->workThread.join();
  impl_->submitted.clear();
  curl_multi_cleanup(impl_->multi);
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback onDone) {
  const RequestId id = impl_->nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->request = std::move(request);
  impl_->callbacks.emplace(id, std::move(onDone));
  // A request that cannot start is also reported through Poll, so the callback never runs inside
  // Send. The time-out setting is read anew for each request.
  if (!Prepare(*t, TimeoutSetting())) {
    std::lock_guard lock(impl_->mutex);
    impl_->finished.push_back({id, std::move(t->response), {}});
    return id;
  }
  {
    std::lock_guard lock(impl_->mutex);
    impl_->submitted.push_back(std::move(t));
  }
  impl_->Wake();
  return id;
}

void HttpClient::Cancel(RequestId id) {
  // Removing the callback is what cancels, even if the answer already waits in finished. An id
  // that is unknown, done or already cancelled ends here.
  if (impl_->callbacks.erase(id) == 0) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->cancelled.push_back(id);
  }
  impl_->Wake();
}

void HttpClient::Post(Task task) {
  std::lock_guard lock(impl_->mutex);
  impl_->finished.push_back({0, {}, std::move(task)});
}

void HttpClient::PostWork(Work work) {
  {
    std::lock_guard lock(impl_->mutex);
    // A single thread takes work from the front, so pieces run one at a time in the order posted.
    impl_->work.push_back(std::move(work));
  }
  impl_->workPosted.notify_one();
}

void HttpClient::Poll() {
  std::vector<Impl::Finished> batch;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->finished.empty()) return;
    // Taken out as a whole so that callbacks run without the lock. What they post or send is left
    // for a later Poll.
    batch.swap(impl_->finished);
  }
  for (Impl::Finished& f : batch) {
    if (f.task) {
      f.task();
      continue;
    }
    const auto it = impl_->callbacks.find(f.id);
    if (it == impl_->callbacks.end()) continue;  // cancelled
    // Moved out and erased before the call, because a callback that calls Send can rehash the map
    // and invalidate the iterator.
    Callback callback = std::move(it->second);
    impl_->callbacks.erase(it);
    if (callback) callback(std::move(f.response));
  }
}

// Counts requests whose callback Poll has not yet taken; cancelled requests and posted tasks are
// not included.
size_t HttpClient::pendingCount() const { return impl_->callbacks.size(); }

double HttpClient::TimeoutSetting() {
  return Settings::GetSeconds("net.timeoutSeconds", kDefaultTimeoutSeconds, 0.001, kMaxTimeoutSeconds);
}

// Blocks the calling thread and uses no client instance. It takes the built-in default time-out,
// not the setting Send reads. If Prepare fails, the response carries the error it left there.
HttpResponse HttpClient::Perform(const HttpRequest& request, const std::atomic<bool>* abort) {
  Transfer t;
  t.request = request;
  t.abort = abort;
  if (Prepare(t, kDefaultTimeoutSeconds)) {
    Finish(t, curl_easy_perform(t.easy));
  }
  return std::move(t.response);
}

}  // namespace engine
