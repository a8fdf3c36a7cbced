/*
 * Drives the consent dialog and the terms notice through simulated taps and key presses, then
 * checks what they answer, store and open. A dialog is shown with a callback, a frame is run,
 * controls are tapped by name, and closing delivers the answer and destroys the consent dialog.
 * The switch's value goes through the player preferences, so one dialog's answer is the next one's
 * starting value. The fixture collects the answers in a list, which shows a missing or doubled
 * callback as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/PrivacyPolicyLink.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/SlidingToggle.h"
#include "sdk/ads/TermsOfServiceDialog.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace ZentuSDK::Ad::test {
namespace {

const std::vector<std::string> kPolicies = {"https://ads.example/privacy", "https://engine.example/privacy",
                                            "https://torvane.example/privacy"};

class ConsentDialogTest : public AdsTest {
 protected:
  void Open(const std::vector<std::string>& urls = kPolicies) {
    // Answers of an earlier dialog are dropped first, so a test that opens several can expect
    // exactly one answer from each.
    answers.clear();
    SdkGDPRConsentDialog::Show(urls, [this](bool accepted) { answers.push_back(accepted); });
    Frames(1);
  }
  // Valid only while a dialog is open: Current() is null after the close, and this dereferences it
  // unchecked. Switch() depends on it in the same way.
  static SdkGDPRConsentDialog& Dialog() { return *SdkGDPRConsentDialog::Current(); }
  static SlidingToggle& Switch() { return *Dialog().m_SlidingToggle; }
  // The directory lookup rejects a link that is not visible, and the loop then finds the object
  // that carries the text. A missing link yields a readable marker instead of a crash, so the
  // failed comparison names it. A control of that name with another type makes the reference cast
  // throw.
  static std::string Label(const std::string& link) {
    const engine::ControlActions* row = engine::ControlDirectory::FindVisible(link);
    if (!row) return "<no " + link + ">";
    for (engine::Selectable* s : engine::Selectable::allSelectables()) {
      if (s->gameObject()->name() == link) return dynamic_cast<PrivacyPolicyLink&>(*s).text->text;
    }
    return "<no " + link + ">";
  }

  std::vector<bool> answers;
};

TEST_F(ConsentDialogTest, APortraitScreenTakesThePortraitTemplateAndEveryOtherTheLandscapeOne) {
  // Portrait needs a height greater than the width, so the square 800x800 screen takes the
  // landscape template.
  const struct {
    int width, height;
    const char* templateName;
  } cases[] = {
      {1280, 720, "GDPRConsentDialogCanvasWidth"},
      {720, 1280, "GDPRConsentDialogCanvasHight"},
      {800, 800, "GDPRConsentDialogCanvasWidth"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templateName + std::string(" at ") + std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetSize(c.width, c.height);
    Open();
    EXPECT_EQ(Dialog().templateName(), c.templateName);
    Tap("btnGDPRClose");
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(SdkGDPRConsentDialog::Current(), nullptr) << "closing destroys it";
  }
}

TEST_F(ConsentDialogTest, ClosingWithoutTouchingTheSwitchAnswersTheStoredValueWhichStartsOn) {
  Open();
  EXPECT_TRUE(Switch().Value());
  Tap("btnGDPRClose");
  EXPECT_EQ(answers, std::vector<bool>{true});
  // The fallback of -1 tells a value that was never written from a stored 0 or 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsAdsPersonalization", -1), 1);
}

TEST_F(ConsentDialogTest, TheSwitchAnswersWhereThePlayerLeftItAndTheNextDialogStartsThere) {
  Open();
  // Three taps take the switch from on to off, on and off again, so an answer that merely noted
  // "was touched" or counted one tap would not pass for the wrong reason.
  Tap("btnAdsPersonalization");
  Tap("btnAdsPersonalization");
  Tap("btnAdsPersonalization");
  Tap("btnGDPRClose");
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsAdsPersonalization", -1), 0);
  EXPECT_FALSE(SdkGDPRConsentDialog::m_IsAdsPersonalization());
  // The second dialog has not been touched, so its switch can be off only because the stored value
  // was read back.
  Open();
  EXPECT_FALSE(Switch().Value());
}

TEST_F(ConsentDialogTest, EachAddressGetsARowLabelledWithItInOrderAndATapOpensIt) {
  Open();
  for (size_t i = 0; i < kPolicies.size(); ++i) {
    SCOPED_TRACE(kPolicies[i]);
    // Row names count from 1 while the index counts from 0: index 0 is checked against
    // btnPrivacyPolicy1.
    EXPECT_EQ(Label("btnPrivacyPolicy" + std::to_string(i + 1)), kPolicies[i]);
  }
  // With three addresses the fourth row has to stay hidden.
  EXPECT_FALSE(Visible("btnPrivacyPolicy4"));
  // One under the other.
  const auto centre = [](const std::string& row) {
    for (engine::Selectable* s : engine::Selectable::allSelectables()) {
      if (s->gameObject()->name() == row) return s->rectTransform()->screenCenter();
    }
    return engine::Vector2{};
  };
  // Screen y grows upwards, so the first row has the largest value.
  EXPECT_GT(centre("btnPrivacyPolicy1").y, centre("btnPrivacyPolicy2").y);
  EXPECT_GT(centre("btnPrivacyPolicy2").y, centre("btnPrivacyPolicy3").y);
  Tap("btnPrivacyPolicy2");
  EXPECT_TRUE(Logged("OpenURL: https://engine.example/privacy"));
  EXPECT_TRUE(answers.empty()) << "a link does not close the dialog";
}

TEST_F(ConsentDialogTest, OnlyTheCloseButtonLeavesTheDialog) {
  Open();
  // Press and release fall in separate frames, so the dialog gets a frame in which the key is down
  // and one in which it has come up.
  engine::Input::InjectKey(engine::Key::Escape, true);
  Frames(1);
  engine::Input::InjectKey(engine::Key::Escape, false);
  Frames(2);
  EXPECT_NE(SdkGDPRConsentDialog::Current(), nullptr);
  EXPECT_TRUE(answers.empty());
  // Enter works the focused control, the close button.
  engine::Input::InjectKey(engine::Key::Return, true);
  Frames(1);
  engine::Input::InjectKey(engine::Key::Return, false);
  Frames(2);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(ConsentDialogTest, TheSwitchSitsAtTheRightEndOverItsOnPictureOrAtTheLeftOverItsOffPicture) {
  Open();
  // The knob stretches over the full height and hangs on one edge, with its pivot on that same
  // edge. The offset of 1 points inwards, so it is +1 from the left when off and -1 from the right
  // when on.
  const struct {
    bool value;
    engine::Vector2 anchorMin, anchorMax, pivot, position;
  } cases[] = {
      {false, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {1.0f, 0.0f}},
      {true, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {-1.0f, 0.0f}},
  };
  // The switch starts on, so taking the off row first makes both rows real changes of state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? "on" : "off");
    Switch().Value(c.value);
    const engine::RectTransform& knob = *Switch().handle;
    EXPECT_EQ(knob.anchorMin, c.anchorMin);
    EXPECT_EQ(knob.anchorMax, c.anchorMax);
    EXPECT_EQ(knob.pivot, c.pivot);
    EXPECT_EQ(knob.anchoredPosition, c.position);
    EXPECT_EQ(Switch().background->sprite, c.value ? Switch().backgroundOn : Switch().backgroundOff);
  }
}

TEST_F(ConsentDialogTest, TheTermsNoticeLinksBothPagesAndItsCloseRecordsTheAcceptanceAtOnce) {
  int closed = 0;
  // Checked before the notice opens, so the acceptance found at the end must come from its close
  // button.
  EXPECT_FALSE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
  TermsOfServiceDialog::Show("https://torvane.example/terms", "https://torvane.example/privacy", [&] { ++closed; });
  Frames(1);
  EXPECT_EQ(Label("btnTermsOfService"), "Terms of Service");
  EXPECT_EQ(Label("btnPrivacyPolicy"), "Privacy Policy");
  // Both links are tapped before the close button, which shows that following a link leaves the
  // notice open; otherwise the later taps would find nothing.
  Tap("btnTermsOfService");
  Tap("btnPrivacyPolicy");
  EXPECT_TRUE(Logged("OpenURL: https://torvane.example/terms"));
  EXPECT_TRUE(Logged("OpenURL: https://torvane.example/privacy"));
  Tap("btnTermsClose");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Visible("btnTermsClose"));
  EXPECT_TRUE(TermsOfServiceDialog::IsTermsOfServiceAccepted());
  // Saved: another connection to the store's file sees it.
  engine::test::RawDatabase file(folder.File("prefs.db"));
  EXPECT_EQ(file.Text("SELECT value FROM prefs WHERE key = 'IsTermsOfServiceAccepted'"), "1");
}

}  // namespace
}  // namespace ZentuSDK::Ad::test
