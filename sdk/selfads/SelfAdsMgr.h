#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "sdk/core/EventType.h"
#include "sdk/selfads/SelfAdsCallbacks.h"
#include "sdk/selfads/SelfAdsLayout.h"
#include "sdk/selfads/SelfAdsXml.h"

namespace engine {
class Transform;
}

namespace ZentuSDK::SelfAds {

class FullCenterSelfAdsPanel;
class FullSelfAdsPanel;
class MoreSelfAdsPanel;
class SdkSelfAds;

// The single door to self-promotion of the studio's other apps. It keeps two catalogues: the local
// one, read from the text resource "SelfAds/SelfAds" at start-up, and the remote one, which arrives
// as the remote configuration value "SelfGamesConfig", is accepted only when its version is newer
// than the cached one, cached in the SDK file folder as "RemoteSelfAdsXMLData" and has its
// pictures downloaded there. Every ad owns the range [WeightStart, WeightEnd) of a line that the
// local list tiles from 0 and the remote list continues; a pick draws a whole number on that line,
// from a generator seeded anew from the system's strong random source each time.
//
// The panels (more games, full screen, centred) are made from their canvas templates once per
// orientation (portrait when the screen is narrower than it is high) and kept across scene loads;
// banners and icons are placed in the screens that ask for them. A scene-independent component on
// its own object, made by the first Instance(). Main thread only.
class SelfAdsMgr final : public engine::Component {
 public:
  static constexpr std::string_view GameAdsXmlPath = "SelfAds/SelfAds";
  static constexpr std::string_view RemoteSelfAdsXMLData = "RemoteSelfAdsXMLData";
  static constexpr std::string_view GamesConfigVersionPath = SelfAdsXml::GamesConfigVersionPath;
  static constexpr std::string_view GamesConfigGamesPath = SelfAdsXml::GamesConfigGamesPath;
  static constexpr std::string_view MoreAdsCanvasPathH = "SelfAds/MoreAdsCanvasH";
  static constexpr std::string_view MoreAdsCanvasPathV = "SelfAds/MoreAdsCanvasV";
  static constexpr std::string_view FullAdsCanvasPathH = "SelfAds/FullAdsCanvasH";
  static constexpr std::string_view FullAdsCanvasPathV = "SelfAds/FullAdsCanvasV";
  static constexpr std::string_view BannerSelfAdsCanvasH = "SelfAds/BannerSelfAdsCanvasH";
  static constexpr std::string_view BannerSelfAdsCanvasV = "SelfAds/BannerSelfAdsCanvasV";
  static constexpr std::string_view MoreSelfAdsPanelHorizontal = "MoreSelfAdsPanelHorizontal";
  static constexpr std::string_view MoreSelfAdsPanelVertical = "MoreSelfAdsPanelVertical";
  static constexpr std::string_view FullSelfAdsPanelHorizontal = "FullSelfAdsPanelHorizontal";
  static constexpr std::string_view FullSelfAdsPanelVertical = "FullSelfAdsPanelVertical";
  static constexpr std::string_view FullCenterSelfAdsPanelHorizontal = "FullCenterSelfAdsPanelHorizontal";
  static constexpr std::string_view FullCenterSelfAdsPanelVertical = "FullCenterSelfAdsPanelVertical";
  // The banner canvas's node that banners are placed in.
  static constexpr std::string_view BannerPanel = "Panel";
  // Downloaded pictures larger than a picture may be are dropped unwritten.
  static constexpr size_t kMaxPictureBytes = size_t{4} << 20;

  // A whole number in [0, bound), bound at least 1.
  using WeightDraw = std::function<int(int bound)>;

  // The manager: the one there is (one placed in a scene counts once it has woken), else a new
  // object "SelfAdsMgr" kept across scene loads. Making it reads the catalogues.
  static SelfAdsMgr& Instance();
  // The manager if there is one, without making it.
  static SelfAdsMgr* Existing();

  const std::vector<SelfAdRef>& SelfAdsList() const { return m_SelfAdsList; }
  const std::vector<SelfAdRef>& RemoteSelfAdsList() const { return m_RemoteSelfAdsList; }
  // The end of the line the two lists tile.
  float TotalWeight() const;

  // A remote catalogue (the remote configuration's "SelfGamesConfig"); taken when its version is
  // above the cached one's.
  void HandleRemoteSelfGamesConfig(const std::optional<std::string>& text);
  // A weighted pick over both lists; none when both are empty.
  SelfAdRef GetSelfAd();

  void ShowMoreSelfAd(bool bShowExitBtn, float refreshTime);
  void ShowFullSelfAds(ActionAdState actionAdState, float refreshTime);
  void ShowRewardSelfAds(ActionAdState actionAdState, std::function<void()> reward, float refreshTime);
  void ShowFullCenterSelfAds(ActionAdState actionAdState, float refreshTime);
  SdkSelfAds* ShowBannerSelfAdCanvas(ActionAdState actionAdState, BannerPosition position, BannerSize size,
                                     float refreshTime);
  SdkSelfAds* ShowSelfAdBanner(ActionAdState actionAdState, engine::Transform* parent, BannerPosition position,
                               BannerSize size, engine::Vector3 scale, float refreshTime);
  SdkSelfAds* ShowSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 position, engine::Transform* parent,
                             engine::Vector3 scale, float refreshTime);
  // Opens the store page of a pick; with no ad, logs and returns.
  void OpenSelfAdMarket();

  // The version of the cached remote catalogue; -1 without one.
  int32_t CurRemoteSelfAdsXMLDataVersion() const;
  // The version a catalogue text carries; -1 without a readable one.
  int32_t GetSelfAdsXMLDataVersion(const std::optional<std::string>& text) const;

  // The panels made so far for an orientation; null before their first show.
  MoreSelfAdsPanel* moreSelfAdsPanel(bool portrait) const;
  FullSelfAdsPanel* fullSelfAdsPanel(bool portrait) const;
  FullCenterSelfAdsPanel* fullCenterSelfAdsPanel(bool portrait) const;
  engine::Transform* bannerSelfAdsPanel(bool portrait) const;

  // The panels' own draws (a rewarded count-down's length), apart from the game's source so that
  // showing one never changes what a run draws; seeded from the strong source, as the picks are.
  engine::RandomSource& panelDraws() { return m_PanelDraws; }

  // Replaces the strong draw of GetSelfAd (tests, repeatable pictures); none restores it.
  void SetWeightDraw(WeightDraw draw) { m_Draw = std::move(draw); }

 protected:
  void Awake() override;

 private:
  void Init();
  // Reads the games of `text` into `list`; false for no text, or for a damaged one (logged and reported).
  bool ParseXML(const std::optional<std::string>& text, std::vector<SelfAdRef>& list);
  void ParseRemote(const std::optional<std::string>& text);
  // Appends the ad to the local or the remote list with the next range of weights.
  void Add(std::vector<SelfAdRef>& list, SelfAd ad);
  // Drops an ad of this app's own package, logged.
  bool IsOwnPackage(const SelfAd& ad) const;
  void DownloadRemoteData();
  void DownloadPicture(const std::optional<std::string>& name, const std::optional<std::string>& url);
  std::optional<std::string> ReadRemoteSelfAdsXMLData() const;
  std::string CachePath() const;

  // A canvas template's instance, kept across scene loads; none (logged) without the template.
  engine::GameObject* InstantiateCanvas(std::string_view path);
  // The cached panel, else one attached to the panel node of a new instance of the canvas.
  template <class Panel>
  Panel* CachedPanel(engine::Handle<Panel>& cache, std::string_view canvasPath, std::string_view panelName);
  // The panels of the current orientation.
  MoreSelfAdsPanel* MorePanel();
  FullSelfAdsPanel* FullPanel();
  FullCenterSelfAdsPanel* CenterPanel();
  // Sends the show event + "_Click" on a click, then passes every state on to `actionAdState`.
  ActionAdState Wrapped(SelfAdsEnum show, ActionAdState actionAdState) const;
  SelfAds::GetSelfAd Supplier();

  std::vector<SelfAdRef> m_SelfAdsList;
  std::vector<SelfAdRef> m_RemoteSelfAdsList;
  engine::Handle<MoreSelfAdsPanel> moreSelfAdsPanelH, moreSelfAdsPanelV;
  engine::Handle<FullSelfAdsPanel> fullSelfAdsPanelH, fullSelfAdsPanelV;
  engine::Handle<FullCenterSelfAdsPanel> fullCenterSelfAdsPanelH, fullCenterSelfAdsPanelV;
  engine::Handle<engine::Transform> bannerSelfAdsPanelH, bannerSelfAdsPanelV;
  WeightDraw m_Draw;  // none: a freshly seeded strong draw
  engine::RandomSource m_PanelDraws;
  // Pictures being downloaded, by file name, so that ads sharing one fetch it once.
  std::set<std::string> m_Downloading;

};

}  // namespace ZentuSDK::SelfAds
