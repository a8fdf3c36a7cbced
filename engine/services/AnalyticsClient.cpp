/*
 * Records analytics events. LogEvent turns a name into a JSON line, appends it to the journal,
 * writes the bare name to an optional events output, and hands the record to the uploader when a
 * collector URL is set. The journal's byte length, logSize_, ties these together: each record
 * travels with the offset at which it ends in the file. The constructor therefore opens and
 * measures the journal before it creates the uploader.
 */
#include "engine/services/AnalyticsClient.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Settings.h"
#include "engine/services/AnalyticsUploader.h"

namespace engine {
namespace {

// UTC with milliseconds, e.g. "2024-05-01T12:30:05.123Z".
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%.*s.%03dZ", static_cast<int>(length), text, static_cast<int>(millis));
  return stamp;
}

// 128 random bits as hex: with a count after it, an id no other event of any run shares.
std::string RandomPrefix() {
  char text[33];
  // Each pass writes eight digits and a terminator, which the next pass overwrites; the last
  // terminator lands on text[32], the final byte.
  for (int i = 0; i < 4; ++i) std::snprintf(text + 8 * i, 9, "%08x", static_cast<unsigned>(StrongSeed()));
  return text;
}

}  // namespace

AnalyticsClient::Options AnalyticsClient::Options::FromSettings() {
  Options o;
  // A read-only data folder keeps no record; the preference store already says nothing is saved.
  if (AppFolders::DataFolderWritable()) {
    o.logFile = AppFolders::DataFolder() + "/analytics.jsonl";
    o.cursorFile = AppFolders::DataFolder() + "/analytics.cursor";
  }
  o.collectorUrl = Settings::GetString("analytics.collectorUrl");
  o.batchSize = Settings::GetInt("analytics.batchSize", o.batchSize);
  o.flushSeconds = Settings::GetSeconds("analytics.flushSeconds", o.flushSeconds, 0.0, 24 * 3600.0);
  o.retrySeconds = Settings::GetSeconds("analytics.retrySeconds", o.retrySeconds, 0.01, AnalyticsUploader::kMaxRetrySeconds);
  o.timeoutSeconds = HttpClient::TimeoutSetting();
  return o;
}

AnalyticsClient::AnalyticsClient(Options options) : options_(std::move(options)), idPrefix_(RandomPrefix()) {
  const uint64_t journalEnd = options_.logFile.empty() ? 0 : OpenLog();
  if (!options_.collectorUrl.empty()) {
    // OpenLog closes the stream on failure, so the uploader then gets empty file names and works
    // without a journal.
    const bool journal = log_.is_open() && log_;
    uploader_ = std::make_unique<AnalyticsUploader>(AnalyticsUploader::Options{
        .url = options_.collectorUrl,
        .batchSize = options_.batchSize,
        .flushSeconds = options_.flushSeconds,
        .retrySeconds = options_.retrySeconds,
        .timeoutSeconds = options_.timeoutSeconds,
        .finalFlushSeconds = options_.finalFlushSeconds,
        .journalFile = journal ? options_.logFile : std::string(),
        .cursorFile = journal ? options_.cursorFile : std::string(),
        .journalEnd = journalEnd});
  }
}

uint64_t AnalyticsClient::OpenLog() {
  const std::string& file = options_.logFile;
  std::error_code error;
  uint64_t size = std::filesystem::exists(file, error) ? std::filesystem::file_size(file, error) : 0;
  bool endsLine = true;
  if (size > 0) {
    std::ifstream in(file, std::ios::binary);
    // Only the last byte matters: anything but a newline means the final record was cut short.
    in.seekg(-1, std::ios::end);
    endsLine = in.get() == '\n';
  }
  log_.open(file, std::ios::app | std::ios::binary);
  // A failed size query also gives up the journal, because every later offset is counted from that
  // size. A file that does not exist yet is no error and starts at 0.
  if (!log_ || error) {
    Log::Error("Analytics: cannot write " + file);
    log_.close();
    return 0;
  }
  // A line a crash cut short ends here, so the next record starts a line of its own.
  if (!endsLine) {
    log_ << '\n';
    // The added newline counts too: a 120-byte file with a broken last line starts at 121.
    ++size;
  }
  logSize_ = size;
  return size;
}

AnalyticsClient::~AnalyticsClient() = default;

AnalyticsClient& AnalyticsClient::DefaultInstance() {
  // Built on the first call, so settings changed after that do not reach this instance.
  static AnalyticsClient client(Options::FromSettings());
  return client;
}

void AnalyticsClient::LogEvent(std::string_view name) {
  // Leaves before any counter moves, so events dropped while collection is off use up no id and do
  // not prolong a session.
  if (!collectionEnabled_) return;
  const double now = Engine::Exists() ? Time::RealtimeSinceStartup() : 0.0;
  // The gap is measured from the previous event, not from the session's start. With a timeout of
  // 30, events at 0, 20 and 45 share session 1, and one at 80 opens session 2. Zero means no
  // session has begun.
  if (session_ == 0 || now - lastEventTime_ > sessionTimeout_) ++session_;
  lastEventTime_ = now;

  // Names carry free texts; bytes that are not UTF-8 must not stop the record.
  const nlohmann::json fields = {{"id", idPrefix_ + "-" + std::to_string(++eventCount_)},
                                 {"name", name},
                                 {"session", session_},
                                 {"time", UtcNow()}};
  // Indent -1 keeps the JSON on one line and line breaks inside a name are escaped, so each record
  // fills exactly one line.
  std::string record = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::optional<uint64_t> journalEnd;
  if (log_.is_open()) {
    log_ << record << '\n';
    log_.flush();
    // Checked after the flush, when a full disk shows. Only a successful write moves the offset:
    // at 200, an 80-byte record and its newline give 281.
    if (log_) {
      logSize_ += record.size() + 1;
      journalEnd = logSize_;
    } else {
      Log::Error("Analytics: cannot write " + options_.logFile + "; events are no longer kept");
      log_.close();
    }
  }
  if (events_) {
    *events_ << name << '\n';
    events_->flush();
  }
  // Comes last because it moves the record away. After a failed write journalEnd is empty, yet the
  // event is still handed on.
  if (uploader_) uploader_->Add(std::move(record), journalEnd);
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void AnalyticsClient::SetSessionTimeoutDuration(double seconds) { sessionTimeout_ = seconds; }

bool AnalyticsClient::SetEventsFile(const std::string& path) {
  // Detached first, so a failed open leaves no events output rather than a pointer to an unusable
  // stream.
  events_ = nullptr;
  eventsFile_.close();
  eventsFile_.clear();
  eventsFile_.open(path, std::ios::trunc | std::ios::binary);
  if (eventsFile_) {
    events_ = &eventsFile_;
    return true;
  }
  Log::Error("Analytics: cannot write the events file " + path);
  return false;
}

void AnalyticsClient::SetEventsStream(std::ostream& out) {
  eventsFile_.close();
  // Only the address is kept: the stream must outlive its use here, until another output replaces
  // it.
  events_ = &out;
}

}  // namespace engine
