#include "engine/services/AnalyticsClient.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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

}  // namespace

AnalyticsClient::Options AnalyticsClient::Options::FromSettings() {
  Options o;
  // A read-only data folder keeps no record; the preference store already says nothing is saved.
  if (AppFolders::DataFolderWritable()) o.logFile = AppFolders::DataFolder() + "/analytics.jsonl";
  o.collectorUrl = Settings::GetString("analytics.collectorUrl");
  o.batchSize = Settings::GetInt("analytics.batchSize", o.batchSize);
  o.flushSeconds = Settings::GetFloat("analytics.flushSeconds", static_cast<float>(o.flushSeconds));
  o.retrySeconds = Settings::GetFloat("analytics.retrySeconds", static_cast<float>(o.retrySeconds));
  o.timeoutSeconds =
      Settings::GetFloat("net.timeoutSeconds", static_cast<float>(HttpClient::kDefaultTimeoutSeconds));
  return o;
}

AnalyticsClient::AnalyticsClient(Options options) : options_(std::move(options)) {
  if (!options_.logFile.empty()) {
    log_.open(options_.logFile, std::ios::app | std::ios::binary);
    if (!log_) Log::Error("Analytics: cannot write " + options_.logFile);
  }
  if (!options_.collectorUrl.empty()) {
    uploader_ = std::make_unique<AnalyticsUploader>(AnalyticsUploader::Options{
        options_.collectorUrl, options_.batchSize, options_.flushSeconds, options_.retrySeconds,
        options_.timeoutSeconds});
  }
}

AnalyticsClient::~AnalyticsClient() = default;

AnalyticsClient& AnalyticsClient::DefaultInstance() {
  static AnalyticsClient client(Options::FromSettings());
  return client;
}

void AnalyticsClient::LogEvent(std::string_view name) {
  if (!collectionEnabled_) return;
  const double now = Engine::Exists() ? Time::RealtimeSinceStartup() : 0.0;
  if (session_ == 0 || now - lastEventTime_ > sessionTimeout_) ++session_;
  lastEventTime_ = now;

  // Names carry free texts; bytes that are not UTF-8 must not stop the record.
  const std::string record = nlohmann::json{{"name", name}, {"session", session_}, {"time", UtcNow()}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (log_.is_open()) {
    log_ << record << '\n';
    log_.flush();
  }
  if (events_) {
    *events_ << name << '\n';
    events_->flush();
  }
  if (uploader_) uploader_->Add(record);
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void AnalyticsClient::SetSessionTimeoutDuration(double seconds) { sessionTimeout_ = seconds; }

bool AnalyticsClient::SetEventsFile(const std::string& path) {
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
  events_ = &out;
}

}  // namespace engine
