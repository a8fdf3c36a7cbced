/*
 * Fetches the promotion list and merges it into the one in memory. getAds posts RequestBody to
 * Server and passes the answer to getAdsRet, which has getRMD unpack the JSON envelope into the
 * shared `rmd`. With rc 0 and a string as data, ParseWeaponsXml reads the XML in that string into
 * gameToviManager and AdsIds. A list parsed to its end is then saved to the cache file and its
 * pictures are requested. The state is static, so each answer overwrites `rmd` and `ret` of the
 * one before.
 */
#include "promo/AdsTovi.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/HttpExchange.h"
#include "engine/platform/Settings.h"
#include "promo/AdsIds.h"
#include "promo/FileManager.h"
#include "promo/GameR.h"
#include "promo/MaroAds.h"
#include "promo/SystemLanguage.h"
#include "sdk/tools/XmlText.h"

using engine::Log;
using ZentuSDK::Tools::InnerText;
using nlohmann::json;

namespace {

// Answers and lists go to the log as they came, cut short when long.
std::string Shortened(std::string_view text) {
  constexpr size_t kMost = 2000;
  if (text.size() <= kMost) return std::string(text);
  // `cut` is the first byte left out. While that byte is a UTF-8 continuation byte (10xxxxxx) the
  // cut moves back: with a character in bytes 1999 to 2001 it goes from 2000 to 1999, and the
  // whole character is dropped.
  size_t cut = kMost;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return std::string(text.substr(0, cut)) + "… (" + std::to_string(text.size()) + " bytes)";
}

// The app signature of an ad network is a secret: the list goes to the log without it.
constexpr std::string_view kSecretElement = "chartboostappsign";

// `list` with the inner text of every secret element withheld, read as text so that a list that
// is no XML keeps its secret too.
std::string WithoutSecrets(std::string_view list) {
  constexpr size_t npos = std::string_view::npos;
  const std::string open = "<" + std::string(kSecretElement);
  const std::string close = "</" + std::string(kSecretElement);
  std::string shown;
  // `copied` is the end of the text already dealt with in `shown`, and `from` is where the next
  // search begins. They part when a tag is skipped, so that the skipped text is still copied
  // later.
  size_t copied = 0;
  size_t from = 0;
  for (size_t at = list.find(open); at != npos; at = list.find(open, from)) {
    const size_t nameEnd = at + open.size();
    // A '>' found from nameEnd on proves that nameEnd lies inside the list, which is why the test
    // below checks tagEnd before it reads list[nameEnd].
    const size_t tagEnd = list.find('>', nameEnd);
    from = nameEnd;
    // A tag never closed, or an element whose name only begins the same.
    if (tagEnd == npos || std::string_view(" \t\r\n/>").find(list[nameEnd]) == npos) continue;
    from = tagEnd + 1;
    if (list[tagEnd - 1] == '/') continue;  // empty
    // Without a closing tag nothing tells where the value stops, so the rest of the list is
    // withheld.
    const size_t end = list.find(close, from);
    shown += list.substr(copied, from - copied);
    shown += engine::Redacted(list.substr(from, end == npos ? npos : end - from));
    if (end == npos) return shown;
    // The closing tag is left for the next copy. Searching from it cannot match it as an opening
    // one, because `open` has the name right after "<", not "</".
    copied = from = end;
  }
  shown += list.substr(copied);
  return shown;
}

// The "data" of an answer as the log may show it.
json DataForLog(const json& data) {
  return data.is_string() ? json(WithoutSecrets(data.get_ref<const std::string&>())) : data;
}

// An answer as the log may show it.
std::string AnswerForLog(std::string_view text, const json& answer) {
  // Text that is no JSON object is searched as it came; an object has its decoded data searched
  // and is then written out again.
  if (!answer.is_object()) return WithoutSecrets(text);
  // The change is made on a copy, because getRMD still has to store the data of `answer`
  // unaltered.
  json shown = answer;
  if (const auto data = shown.find("data"); data != shown.end()) *data = DataForLog(*data);
  return shown.dump();
}

// A 32-bit integer with an optional sign, blanks around it allowed.
std::optional<int32_t> Int32(std::string_view text) { return engine::ParseWrittenNumber<int32_t>(text); }

// "true" or "false" in any letter case, blanks around it allowed.
std::optional<bool> Bool(std::string_view text) {
  text = engine::Trim(text);
  const auto is = [&](std::string_view word) {
    // Only the letters of `text` are lowered, so `word` must be given in lower case. The lengths
    // must match too: "TRUE" passes, "true1" does not. The cast is needed because std::tolower is
    // undefined for negative char values.
    return std::ranges::equal(text, word, [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

// "x,y": each part trimmed and whole; a part that is not stops there, keeping what came before.
void ReadPosition(std::string_view name, std::string_view text, engine::Vector2& position) {
  // "12,-40" sets both parts, "12,abc" sets x and keeps the old y, and "abc,5" changes nothing.
  // Without a comma the whole text is read as x, and anything after a second comma is ignored.
  const size_t comma = text.find(',');
  const std::optional<int32_t> x = Int32(text.substr(0, comma));
  if (!x) return;
  position.x = static_cast<float>(*x);
  Log::Debug("AdsTovi: " + std::string(name) + " x = " + std::to_string(*x));
  if (comma == std::string_view::npos) return;
  const std::string_view rest = text.substr(comma + 1);
  const std::optional<int32_t> y = Int32(rest.substr(0, rest.find(',')));
  if (!y) return;
  position.y = static_cast<float>(*y);
  Log::Debug("AdsTovi: " + std::string(name) + " y = " + std::to_string(*y));
}

// One <ad>: texts as they are; numbers and flags that do not read keep their initial values.
GameTovi ReadAd(const pugi::xml_node& ad) {
  GameTovi entry;
  // The fields may come in any order. When a name is repeated, the last value that reads wins; an
  // unknown name is logged and otherwise ignored.
  for (const pugi::xml_node& field : ad.children()) {
    if (field.type() != pugi::node_element) continue;
    const std::string_view name = field.name();
    const std::string value = InnerText(field);
    Log::Debug("AdsTovi: ad " + std::string(name) + " = " + Shortened(value));
    const auto number = [&](int32_t& target) {
      if (const std::optional<int32_t> read = Int32(value)) target = *read;
    };
    const auto flag = [&](bool& target) {
      if (const std::optional<bool> read = Bool(value)) target = *read;
    };
    if (name == "adtype") {
      number(entry.adtype);
    } else if (name == "name") {
      entry.name = value;
    } else if (name == "package") {
      entry.package = value;
    } else if (name == "img") {
      entry.img = value;
    } else if (name == "filename") {
      entry.filename = value;
    } else if (name == "MenuShow") {
      flag(entry.bMenuShow);
    } else if (name == "StoreShow") {
      flag(entry.bStoreShow);
    } else if (name == "PlayShow") {
      flag(entry.bPlayShow);
    } else if (name == "ExitShow") {
      flag(entry.bExitShow);
    } else if (name == "showinterval") {
      number(entry.showinterval);
    } else if (name == "showcount") {
      number(entry.showcount);
    }
  }
  return entry;
}

// A member as text: a string as it is, another value as JSON; none when it is missing or null.
std::optional<std::string> MemberText(const json& answer, const char* member) {
  const auto it = answer.find(member);
  if (it == answer.end() || it->is_null()) return std::nullopt;
  // An rc sent as the number 0 and one sent as the string "0" both give the text 0, so getRMD
  // accepts either form.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

std::string AdsTovi::Server() {
  std::string base = engine::Settings::GetString("promo.serverUrl");
  while (!base.empty() && base.back() == '/') base.pop_back();
  // kServerPath brings its own leading slash, hence the trimming above. A setting of nothing but
  // slashes ends up empty and counts as not set.
  return base.empty() ? std::string() : base + std::string(kServerPath);
}

std::string AdsTovi::RequestBody() {
  // ordered_json keeps the members in the order written here, where plain json would sort them by
  // key. The list id is taken at the time of the call, so a cached list has to be parsed before
  // this for its id to be sent.
  const nlohmann::ordered_json body = {
      {"ServerVersion", "1"},
      {"AppVersion", "1"},
      {"ApiLevel", "16"},
      {"PackageName", GameR::packageName},
      {"Language", promo::SystemLanguage()},
      {"Platform", "Android"},
      {"AdsToviVersion", std::to_string(gameToviManager.id)},
      {"Test", Log::Bool(bTest)},
  };
  return body.dump();
}

engine::Routine AdsTovi::getAds() {
  // Done before the first possible return, so that `ret` does not keep an earlier answer's code
  // when no server is set or the exchange fails.
  Reset2();
  engine::HttpRequest request;
  request.method = engine::HttpMethod::Post;
  request.url = Server();
  if (request.url.empty()) {
    Log::Info("AdsTovi: no promotion server is set (promo.serverUrl); the cached list stays in use");
    co_return;
  }
  request.body = RequestBody();
  request.maxBodyBytes = kMaxAnswerBytes;
  // Logged before the exchange, since the request is moved into it.
  Log::Debug("AdsTovi: posting " + request.body + " to " + request.url);
  // A local of a coroutine lives across the suspension, so the exchange can fill it by reference.
  engine::HttpResponse response;
  co_await engine::Exchange(std::move(request), response);
  if (const std::string error = response.ErrorText(); !error.empty()) {
    Log::Warning("AdsTovi: no promotion list: " + error + "; the cached list stays in use");
    co_return;
  }
  getAdsRet(response.body);
}

RMD AdsTovi::getRMD(const std::string& postRet) {
  // Starting afresh keeps members of the previous answer out of a partly read one. Reading stops
  // at the first member missing: an answer with rc but no msg sets the code and leaves msg and
  // data as they began, even if data was sent.
  rmd = RMD{};
  // With exceptions turned off by the last argument, malformed text gives a discarded value, for
  // which is_object() is false.
  const json answer = json::parse(postRet, nullptr, false);
  Log::Debug("AdsTovi: answer " + Shortened(AnswerForLog(postRet, answer)));
  if (!answer.is_object()) return rmd;
  const std::optional<std::string> rc = MemberText(answer, "rc");
  const std::optional<int32_t> code = rc ? Int32(*rc) : std::nullopt;
  if (!code) return rmd;
  rmd.setRc(*code);
  const std::optional<std::string> msg = MemberText(answer, "msg");
  if (!msg) return rmd;
  rmd.setMsg(*msg);
  if (const auto data = answer.find("data"); data != answer.end()) rmd.setData(*data);
  return rmd;
}

void AdsTovi::getAdsRet(const std::string& postRet) {
  // The returned copy is not needed, because getRMD leaves the same result in `rmd`.
  getRMD(postRet);
  Log::Debug("AdsTovi: rc " + std::to_string(rmd.rc) + ", msg " + Shortened(rmd.msg) + ", data " + Shortened(DataForLog(rmd.data).dump()));
  ret = rmd.rc;
  if (ret != 0) {
    Log::Warning(ret == -1 ? "AdsTovi: the server's answer could not be read; the list stays as it was"
                           : "AdsTovi: the server answered rc " + std::to_string(ret) + " (" + Shortened(rmd.msg) +
                                 "); the list stays as it was");
    return;
  }
  if (!rmd.data.is_string()) {
    Log::Warning("AdsTovi: the server's answer holds no list; the list stays as it was");
    return;
  }
  const std::string list = rmd.data.get<std::string>();
  std::string error;
  const bool parsed = ParseWeaponsXml(list, error);
  // Entries the answer replaced show the pictures already here at once, not after a download.
  bUpdateImageToBtn = true;
  // The picture flag is raised before this test because entries merged before the parse stopped
  // remain in the list. The cache file and the downloads wait for a list read to its end, so a
  // broken list does not replace the cached one.
  if (!parsed) {
    Log::Warning("AdsTovi: the server's list was not read: " + error);
    return;
  }
  FileManager::SaveInBackground(list, FileManager::PathForFile(kCacheFile), nullptr);
  if (MaroAds* overlay = MaroAds::maroAds()) overlay->DownloadImg();
}

bool AdsTovi::ParseWeaponsXml(std::string_view text, std::string& error) {
  pugi::xml_document document;
  if (const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size()); !parsed) {
    error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return false;
  }
  const pugi::xml_node game = document.child("game");
  if (!game) {
    error = "no <game> element";
    return false;
  }
  GameToviManager& list = gameToviManager;
  // Elements take effect in document order, as they are met. An unreadable <id> placed first
  // therefore changes nothing, while one placed after <ads> leaves those entries merged and the
  // old id in place.
  for (const pugi::xml_node& element : game.children()) {
    if (element.type() != pugi::node_element) continue;
    const std::string_view name = element.name();
    if (name == "ads") {
      for (const pugi::xml_node& ad : element.children("ad")) list.addGameTovi(ReadAd(ad));
      continue;
    }
    // `trimmed` is a view into `value` and ends with it at the close of this pass; the AdsIds
    // members are strings and so take copies.
    const std::string value = InnerText(element);
    const std::string_view trimmed = engine::Trim(value);
    Log::Debug("AdsTovi: " + std::string(name) + " = " + (name == kSecretElement ? engine::Redacted(trimmed) : Shortened(value)));
    if (name == "id") {
      const std::optional<int32_t> id = Int32(value);
      if (!id) {
        error = "the list's id \"" + Shortened(value) + "\" is not a number";
        return false;
      }
      list.id = *id;
    } else if (name == "admobbannerid") {
      AdsIds::admobBannerId = trimmed;
    } else if (name == "admobfullid") {
      AdsIds::admobFullId = trimmed;
    } else if (name == "unityid") {
      AdsIds::secondNetworkId = trimmed;
    } else if (name == "chartboostappid") {
      AdsIds::chartboostAppId = trimmed;
    } else if (name == "chartboostappsign") {
      AdsIds::chartboostAppSign = trimmed;
    } else if (name == "MenuShowPos") {
      ReadPosition(name, value, list.menuShowPos);
    } else if (name == "StoreShowPos") {
      ReadPosition(name, value, list.storeShowPos);
    } else if (name == "PlayShowPos") {
      ReadPosition(name, value, list.playShowPos);
    } else if (name == "ExitShowPos") {
      ReadPosition(name, value, list.exitShowPos);
    }
  }
  return true;
}
