/*
 * Loads a local and a cached remote catalogue into two lists, picks ads from them by weight, and
 * feeds those picks to panels, banners and icons. The local list is read first, because the remote
 * ranges continue where the local ones end; a newer remote text later replaces the remote list
 * alone and starts fetching its pictures. The show methods share one pattern: report the event,
 * get or make the widget, then give it a wrapped state callback and a supplier that leads back to
 * GetSelfAd. Handles let cached panels and late callbacks notice objects that are gone.
 */
#include "sdk/selfads/SelfAdsMgr.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/input/Screen.h"
#include "engine/platform/Resources.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/SDKConfig.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsReport.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/HttpDownload.h"
#include "sdk/tools/SdkTools.h"

namespace ZentuSDK::SelfAds {
namespace {

using Analytics::Analytics;
using engine::Log;
using Tools::FileMgr;
using Tools::SdkTools;

// A generator of its own for each pick, freshly seeded.
int StrongDraw(int bound) {
  // The distribution includes both ends, hence bound - 1: a bound of 50 gives 0 to 49. The bound
  // must be at least 1, which GetSelfAd checks before it calls.
  std::mt19937 generator(engine::StrongSeed());
  return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

// A square screen counts as landscape. The size is read anew on each call, so turning the device
// between two shows selects the other set of panels.
bool Portrait() { return engine::Screen::width() < engine::Screen::height(); }

std::string Text(const std::optional<std::string>& value) { return value.value_or(""); }

std::string GameLine(std::string_view head, const SelfAd& ad) {
  return std::string(head) + ",SelfAds: Name: " + Text(ad.Name) + " ,SelfAds: Pacakge: " + Text(ad.Pacakge) +
         " ,SelfAds: Icon: " + Text(ad.Icon) + " ,SelfAds: Image: " + Text(ad.Image) +
         " ,SelfAds: Weight: " + engine::ShortestText(ad.Weight);
}

// A view of the string's own memory, not a copy: the text must stay alive and unchanged while the
// span is in use.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

// ---------------------------------------------------------------- the manager

SelfAdsMgr& SelfAdsMgr::Instance() {
  // A manager placed in a scene publishes itself when it wakes.
  if (SelfAdsMgr* existing = Existing()) return *existing;
  // The object is marked to survive scene loads before the component is added; Awake then
  // publishes the component, so that later calls find it through Existing().
  engine::GameObject* node = engine::GameObject::Create("SelfAdsMgr");
  engine::Object::DontDestroyOnLoad(node);
  return *node->AddComponent<SelfAdsMgr>();
}

SelfAdsMgr* SelfAdsMgr::Existing() { return engine::SceneInstance<SelfAdsMgr>::Get(); }

void SelfAdsMgr::Awake() {
  if (!Existing()) engine::SceneInstance<SelfAdsMgr>::Publish(this);
  // The panels' source is seeded once here and then runs on, unlike the picks, which take a new
  // seed for each strong draw.
  m_PanelDraws.Seed(engine::StrongSeed());
  SelfAdsReport::Install();
  Init();
}

void SelfAdsMgr::Init() {
  Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds});
  const auto local = engine::Resources::Load<engine::TextAsset>(GameAdsXmlPath);
  // Without the local resource the cached remote catalogue is not read either, so both lists stay
  // empty until HandleRemoteSelfGamesConfig takes a catalogue.
  if (!local) {
    const SelfAdsError error{SelfAdsErrorType::MissingResource,
                             "there is no text resource " + std::string(GameAdsXmlPath) + " to read the catalogue from"};
    Log::Error("SelfAds: Init Error: " + error.message);
    Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Failed, error.FullTypeName()}, {2});
    return;
  }
  // The local list has to be complete before the remote one begins, because Add starts each range
  // at the current TotalWeight(). A local text that fails to parse does not stop the remote step.
  ParseXML(local->text(), m_SelfAdsList);
  ParseRemote(ReadRemoteSelfAdsXMLData());
  Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSelfAds, Result::Success});
}

float SelfAdsMgr::TotalWeight() const {
  // The remote ranges lie behind the local ones, so the last remote end is already the sum of both
  // lists. Local weights 30 and 20 end at 50; one remote ad of 50 then covers 50 to 100, and the
  // total is 100.
  if (!m_RemoteSelfAdsList.empty()) return m_RemoteSelfAdsList.back()->WeightEnd;
  if (!m_SelfAdsList.empty()) return m_SelfAdsList.back()->WeightEnd;
  return 0.0f;
}

// ---------------------------------------------------------------- catalogues

bool SelfAdsMgr::ParseXML(const std::optional<std::string>& text, std::vector<SelfAdRef>& list) {
  if (!text || text->empty()) return false;
  // Ads are appended one by one as the reader hands them over, so their ranges follow the order of
  // that hand-over. Nothing here takes back ads that were added before an error was returned.
  const std::optional<SelfAdsError> error = SelfAdsXml::ReadGames(*text, [this, &list](SelfAd ad) { Add(list, std::move(ad)); });
  if (error) {
    Log::Error("SelfAds: " + error->message);
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::ParsingXMLData, Result::Failed, error->FullTypeName()}, {2});
    return false;
  }
  return true;
}

void SelfAdsMgr::ParseRemote(const std::optional<std::string>& text) {
  if (!text || text->empty()) return;
  // Clearing comes before parsing: TotalWeight() then falls back to the local end, and the new
  // ranges start there instead of behind those of the replaced catalogue.
  m_RemoteSelfAdsList.clear();
  if (ParseXML(text, m_RemoteSelfAdsList)) DownloadRemoteData();
}

bool SelfAdsMgr::IsOwnPackage(const SelfAd& ad) const {
  if (ad.Pacakge != Config::SDKConfig::Instance().PackageName()) return false;
  Log::Info("SelfAds: SelfAd Pacakge Equals SDKConfig Package, package: " + *ad.Pacakge);
  return true;
}

void SelfAdsMgr::Add(std::vector<SelfAdRef>& list, SelfAd ad) {
  // A dropped ad never takes a range, so its neighbours stay contiguous and no draw can land on
  // it.
  if (IsOwnPackage(ad)) return;
  // The list is recognised by its address, so remote ads must be added to the member itself; a
  // temporary list would mark them as local.
  ad.IsRemote = &list == &m_RemoteSelfAdsList;
  // The ranges run on from the last one: the local games first, the remote ones after them.
  assert(ad.IsRemote || m_RemoteSelfAdsList.empty());
  ad.WeightStart = TotalWeight();
  ad.WeightEnd = ad.WeightStart + ad.Weight;
  Log::Info(GameLine(ad.IsRemote ? "SelfAds: Remote Game: " : "SelfAds: Local Game:  ", ad));
  list.push_back(std::make_shared<const SelfAd>(std::move(ad)));
}

std::string SelfAdsMgr::CachePath() const { return SdkTools::PathForFile(RemoteSelfAdsXMLData); }

std::optional<std::string> SelfAdsMgr::ReadRemoteSelfAdsXMLData() const {
  const std::string path = CachePath();
  const FileMgr files;
  if (!files.Exists(path)) {
    // Until a remote catalogue has been taken, as on every first start: no fault.
    Log::Info("SelfAds: " + path + " File Not Exist");
    return std::nullopt;
  }
  const std::optional<std::vector<uint8_t>> bytes = files.ReadFile(path);
  // A file that exists but cannot be read counts as no catalogue, which also makes the cached
  // version -1.
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

int32_t SelfAdsMgr::CurRemoteSelfAdsXMLDataVersion() const {
  const std::optional<std::string> text = ReadRemoteSelfAdsXMLData();
  return text ? GetSelfAdsXMLDataVersion(text) : -1;
}

int32_t SelfAdsMgr::GetSelfAdsXMLDataVersion(const std::optional<std::string>& text) const {
  if (!text || text->empty()) return -1;
  // The reader returns either a version or an error; an error is logged, reported and turned into
  // -1, so callers compare plain numbers.
  auto version = SelfAdsXml::ReadVersion(*text);
  if (const auto* error = std::get_if<SelfAdsError>(&version)) {
    Log::Error("SelfAds: " + error->message);
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::GetSelfAdsXMLDataVersion, Result::Failed, error->typeName}, {2});
    return -1;
  }
  return std::get<int32_t>(version);
}

void SelfAdsMgr::HandleRemoteSelfGamesConfig(const std::optional<std::string>& text) {
  if (!text || text->empty()) return;
  const int32_t cur = CurRemoteSelfAdsXMLDataVersion();
  Log::Info("SelfAds: curRemoteSelfAdsXMLDataVersion: " + std::to_string(cur));
  const int32_t remote = GetSelfAdsXMLDataVersion(text);
  Log::Info("SelfAds: remoteSelfAdsXMLDataVersion: " + std::to_string(remote));
  // Equal versions are refused too: with 3 cached, 3 is ignored and 4 is taken. With no cache the
  // current version is -1, so version 0 is accepted, while a text whose version cannot be read is
  // also -1 and is turned away.
  if (cur >= remote) return;
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::UpdateRemoteSelfAdsXMLData, std::to_string(remote)});
  // The whole text is stored as it came, since the next start reads its remote list from this file
  // and the next version check compares against it.
  FileMgr().SaveFile(Bytes(*text), CachePath());
  ParseRemote(text);
}

// ---------------------------------------------------------------- pictures

void SelfAdsMgr::DownloadRemoteData() {
  // Runs over the whole remote list after each successful parse; pictures already on disk or on
  // their way are skipped in DownloadPicture.
  for (const SelfAdRef& ad : m_RemoteSelfAdsList) {
    DownloadPicture(ad->Icon, ad->IconURL);
    DownloadPicture(ad->Image, ad->ImageURL);
  }
}

void SelfAdsMgr::DownloadPicture(const std::optional<std::string>& name, const std::optional<std::string>& url) {
  if (!url || url->empty()) return;
  const auto refuse = [](std::string_view type, const std::string& message) {
    Log::Error("SelfAds: " + message);
    Analytics::Event({EventType::SelfAds, SelfAdsEnum::DownloadRemoteData, Result::Failed, type}, {2});
  };
  if (!name) return refuse(SelfAdsErrorType::MissingFileName, "the picture at " + *url + " has no file name; not downloaded");
  // Only a plain file name stays inside the SDK file folder.
  if (!SdkTools::IsPlainFileName(*name)) {
    return refuse(SelfAdsErrorType::UnsafeFileName, "the picture name \"" + *name + "\" is not a plain file name; not downloaded");
  }
  const std::string path = SdkTools::PathForFile(*name);
  // The order matters: the name is entered in the set only if the file is absent, so a finished
  // picture leaves no entry behind. A failed insert means that another ad has already started this
  // download.
  if (FileMgr().Exists(path) || !m_Downloading.insert(*name).second) return;
  // The download can finish after the manager is destroyed, so the callback holds a handle and
  // tests it before touching the set. The name and path are captured by value, because the ad may
  // have been replaced by then.
  const engine::Handle<SelfAdsMgr> self(this);
  StartRoutine(Tools::HttpDownload().GetData(
      *url,
      [self, name = *name, path](std::optional<std::vector<uint8_t>> data) {
        const auto done = [self, name] {
          if (self) self->m_Downloading.erase(name);
        };
        // A failed download also removes the name, so that a later catalogue may try the picture
        // again.
        if (!data) return done();
        // Still "downloading" until the file is there, so that a newer catalogue does not fetch it again.
        FileMgr().SaveFileInBackground(std::move(*data), path, done);
      },
      kMaxPictureBytes));
}

// ---------------------------------------------------------------- choice

SelfAdRef SelfAdsMgr::GetSelfAd() {
  const float total = TotalWeight();
  Log::Info("SelfAds: TotalWeight:" + engine::ShortestText(total));
  const float whole = std::floor(total);
  // Converting a float beyond the int range is undefined, so the bound is capped first. The int
  // maximum itself rounds up to 2^31 as a float, which is why the test is >= and not >.
  const int bound = whole >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                  : static_cast<int>(whole);
  // A total below 1 floors to a bound of 0, for which no draw is valid, so 0 is used directly. A
  // total of 50.5 gives a bound of 50 and draws from 0 to 49.
  const int r = bound <= 0 ? 0 : m_Draw ? m_Draw(bound) : StrongDraw(bound);
  Log::Info("SelfAds: Random Weight Value:" + std::to_string(r));
  const auto weight = static_cast<float>(r);
  // With local weights 30 and 20, a draw of 29 takes the first ad and 30 the second, because range
  // ends are exclusive. The remote list is searched only when no local range holds the number.
  for (const SelfAdRef& ad : m_SelfAdsList) {
    if (!ad->IsInWeight(weight)) continue;
    Log::Info("SelfAds: Get Self Ad:" + Text(ad->Name) + " at Local Config");
    return ad;
  }
  for (const SelfAdRef& ad : m_RemoteSelfAdsList) {
    if (!ad->IsInWeight(weight)) continue;
    Log::Info("SelfAds: Get Self Ad:" + Text(ad->Name) + " at Remote Config");
    return ad;
  }
  // Reached when no range contains the number, for example when all weights are 0 and every range
  // is empty; the first ad then stands in, local before remote.
  if (!m_SelfAdsList.empty()) return m_SelfAdsList.front();
  if (!m_RemoteSelfAdsList.empty()) return m_RemoteSelfAdsList.front();
  return nullptr;
}

void SelfAdsMgr::OpenSelfAdMarket() {
  const SelfAdRef ad = GetSelfAd();
  // Stops before OpenStorePage, which would otherwise open an empty package.
  if (!ad) {
    Log::Info("SelfAds: OpenSelfAdMarket: the catalogue has no game to open");
    return;
  }
  OpenStorePage(ad);
}

// ---------------------------------------------------------------- showing

ActionAdState SelfAdsMgr::Wrapped(SelfAdsEnum show, ActionAdState actionAdState) const {
  // The click is reported before the caller's callback runs. An empty callback is allowed, as the
  // more-games panel and the icons pass none.
  return [show, actionAdState = std::move(actionAdState)](Ad::AdState state) {
    if (state == Ad::AdState::OnAdClick) Analytics::Event({EventType::SelfAds, show, SelfAdsEnum::Click});
    if (actionAdState) actionAdState(state);
  };
}

SelfAds::GetSelfAd SelfAdsMgr::Supplier() {
  // The supplier may be kept by a widget that outlives the manager; the handle then tests false
  // and the widget gets no ad. The return type is qualified because inside the class GetSelfAd
  // names the method.
  return [self = engine::Handle<SelfAdsMgr>(this)]() -> SelfAdRef { return self ? self->GetSelfAd() : nullptr; };
}

engine::GameObject* SelfAdsMgr::InstantiateCanvas(std::string_view path) {
  const auto canvas = engine::Resources::Load<engine::Template>(path);
  engine::GameObject* root = canvas ? canvas->Instantiate() : nullptr;
  if (!root) {
    Log::Error("SelfAds: No " + std::string(path) + " to show");
    return nullptr;
  }
  // The cached handles point into this canvas, so it has to survive scene loads for a later show
  // to reuse it.
  engine::Object::DontDestroyOnLoad(root);
  return root;
}

template <class Panel>
Panel* SelfAdsMgr::CachedPanel(engine::Handle<Panel>& cache, std::string_view canvasPath, std::string_view panelName) {
  // A panel whose destruction is already requested can still be reached through its handle, so it
  // is treated as gone and a new canvas is made.
  if (Panel* panel = cache.get(); panel && !panel->destroyPending()) return panel;
  engine::GameObject* root = InstantiateCanvas(canvasPath);
  if (!root) return nullptr;
  engine::Transform* node = root->transform()->Find(panelName);
  if (!node) {
    Log::Error("SelfAds: No " + std::string(panelName) + " In SelfAdsCanvas");
    // The canvas is of no use without its panel node. Destroying it keeps failed shows from piling
    // up canvases, and the cache is left as it was, so the next show tries again.
    engine::Object::Destroy(root);
    return nullptr;
  }
  Panel* panel = node->gameObject()->template AddComponent<Panel>();
  cache = panel;
  return panel;
}

MoreSelfAdsPanel* SelfAdsMgr::MorePanel() {
  return Portrait() ? CachedPanel(moreSelfAdsPanelV, MoreAdsCanvasPathV, MoreSelfAdsPanelVertical)
                    : CachedPanel(moreSelfAdsPanelH, MoreAdsCanvasPathH, MoreSelfAdsPanelHorizontal);
}

FullSelfAdsPanel* SelfAdsMgr::FullPanel() {
  return Portrait() ? CachedPanel(fullSelfAdsPanelV, FullAdsCanvasPathV, FullSelfAdsPanelVertical)
                    : CachedPanel(fullSelfAdsPanelH, FullAdsCanvasPathH, FullSelfAdsPanelHorizontal);
}

FullCenterSelfAdsPanel* SelfAdsMgr::CenterPanel() {
  // Uses the same canvas templates as FullPanel but a cache of its own, so the centred panel lives
  // in a separate canvas instance.
  return Portrait() ? CachedPanel(fullCenterSelfAdsPanelV, FullAdsCanvasPathV, FullCenterSelfAdsPanelVertical)
                    : CachedPanel(fullCenterSelfAdsPanelH, FullAdsCanvasPathH, FullCenterSelfAdsPanelHorizontal);
}

void SelfAdsMgr::ShowMoreSelfAd(bool bShowExitBtn, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowMoreSelfAd});
  Log::Info("Screen.width:" + std::to_string(engine::Screen::width()));
  if (MoreSelfAdsPanel* panel = MorePanel()) panel->ShowMoreSelfAd(Wrapped(SelfAdsEnum::ShowMoreSelfAd, nullptr), Supplier(), refreshTime, bShowExitBtn);
}

void SelfAdsMgr::ShowFullSelfAds(ActionAdState actionAdState, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfFullAd});
  if (FullSelfAdsPanel* panel = FullPanel()) panel->ShowFullSelfAd(Wrapped(SelfAdsEnum::ShowSelfFullAd, std::move(actionAdState)), Supplier(), refreshTime);
}

void SelfAdsMgr::ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfAdReward});
  if (FullSelfAdsPanel* panel = FullPanel()) {
    panel->ShowRewardSelfAd(Wrapped(SelfAdsEnum::ShowSelfAdReward, std::move(actionAdState)), std::move(reward), Supplier(),
                            refreshTime);
  }
}

void SelfAdsMgr::ShowFullCenterSelfAds(ActionAdState actionAdState, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfFullCenterAd});
  if (FullCenterSelfAdsPanel* panel = CenterPanel()) {
    panel->ShowFullSelfAd(Wrapped(SelfAdsEnum::ShowSelfFullCenterAd, std::move(actionAdState)), Supplier(), refreshTime);
  }
}

SdkSelfAds* SelfAdsMgr::ShowBannerSelfAdCanvas(ActionAdState actionAdState, BannerPosition position, BannerSize size,
                                               float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowBannerSelfAdCanvas});
  const bool portrait = Portrait();
  // A reference to the member handle, so that the assignments below fill the cache for this
  // orientation and not a local copy.
  engine::Handle<engine::Transform>& cache = portrait ? bannerSelfAdsPanelV : bannerSelfAdsPanelH;
  if (!cache || cache->destroyPending()) {
    engine::GameObject* root = InstantiateCanvas(portrait ? BannerSelfAdsCanvasV : BannerSelfAdsCanvasH);
    if (!root) return nullptr;
    cache = root->transform()->Find(BannerPanel);
    if (!cache) {
      engine::Object::Destroy(root);
      return nullptr;
    }
  }
  // The callback is wrapped here and again in ShowSelfAdBanner, so one click sends the banner's
  // click event first, then the canvas's, and reaches the caller last. The show is likewise
  // reported under both names.
  return ShowSelfAdBanner(Wrapped(SelfAdsEnum::ShowBannerSelfAdCanvas, std::move(actionAdState)), cache.get(), position,
                          size, engine::Vector3::One(), refreshTime);
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdBanner(ActionAdState actionAdState, engine::Transform* parent, BannerPosition position,
                                         BannerSize size, engine::Vector3 scale, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfAdBanner});
  SdkSelfAds* banner = SdkSelfAds::CreateSelfAdBanner(position, size, parent, scale);
  // Creation may give no banner; the null is then passed on, so callers have to test the result.
  if (banner) {
    banner->Show(Wrapped(SelfAdsEnum::ShowSelfAdBanner, std::move(actionAdState)), OpenStorePage, refreshTime, Supplier());
  }
  return banner;
}

SdkSelfAds* SelfAdsMgr::ShowSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 position, engine::Transform* parent,
                                       engine::Vector3 scale, float refreshTime) {
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfAdIcon});
  SdkSelfAds* icon = SdkSelfAds::CreateSelfAdIcon(anchorPresets, position, parent, scale);
  if (icon) {
    icon->Show(Wrapped(SelfAdsEnum::ShowSelfAdIcon, nullptr), OpenStorePage, refreshTime, Supplier());
  }
  return icon;
}

// This getter and the three after it only read the handles: they make nothing and do not test
// destroyPending(), so a panel about to be destroyed may still be returned.
MoreSelfAdsPanel* SelfAdsMgr::moreSelfAdsPanel(bool portrait) const {
  return (portrait ? moreSelfAdsPanelV : moreSelfAdsPanelH).get();
}
FullSelfAdsPanel* SelfAdsMgr::fullSelfAdsPanel(bool portrait) const {
  return (portrait ? fullSelfAdsPanelV : fullSelfAdsPanelH).get();
}
FullCenterSelfAdsPanel* SelfAdsMgr::fullCenterSelfAdsPanel(bool portrait) const {
  return (portrait ? fullCenterSelfAdsPanelV : fullCenterSelfAdsPanelH).get();
}
engine::Transform* SelfAdsMgr::bannerSelfAdsPanel(bool portrait) const {
  return (portrait ? bannerSelfAdsPanelV : bannerSelfAdsPanelH).get();
}

}  // namespace ZentuSDK::SelfAds
