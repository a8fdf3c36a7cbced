/*
 * Buys, upgrades, paints and browses cars through the garage buttons, checking the tip, the
 * balance, the labels and the stored preferences. A paint exists in three places: on the material
 * of the shown model, which a preview changes, in the car's own colour, and in the store; the last
 * two change when a paint is applied and paid for. The tests read the car through Shown() and the
 * model through ShownPaint(), which is how they tell a preview from a purchase.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "game/progress/Car.h"
#include "game/progress/PrefStore.h"
#include "game/run/PlayShare.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The fourth paint on offer.
constexpr engine::Color kRed{0.86f, 0.1f, 0.12f, 1.0f};

class GarageScreenTest : public GarageTest {
 protected:
  // The :: names the class, since plain Car() in this fixture gives the car of the run.
  static ::Car& Shown() { return *CarManager::Instance()->currentCar; }
  static engine::Color Paint(const engine::GameObject& car) {
    return car.GetComponent<PlayShare>()->bodyMaterial->GetColor(engine::Material::kDiffuseColor);
  }
  static engine::Color ShownPaint() { return Paint(*Garage().CurrCarObj); }
};

TEST_F(GarageScreenTest, BuyingACarTakesItsPriceWhenTheBalanceCoversItAndNothingOtherwise) {
  EnterGarage();
  TapNow("btnNextCar");
  ASSERT_EQ(Shown().id, 1);
  ASSERT_TRUE(Garage().objLock->activeSelf());
  EXPECT_EQ(Text(Garage(), "txtCarCoin"), "15000");
  EXPECT_FALSE(Garage().GetButton("btnNext")->interactable) << "a car not bought is not driven";
  // One coin short, then the exact price, so the check has to accept equality. The first row
  // leaves the car locked for the second to buy.
  const struct {
    int coins;
    bool bought;
    const char* tip;
    int left;
  } cases[] = {{14999, false, "NOT Enough Coins", 14999}, {15000, true, "Unlock Success", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    Profile().Coins(c.coins);
    // The refused purchase must show 14999 in the label too, so a balance written straight to the
    // profile is brought to the screen first.
    CarsViewPresenter::Instance()->UpdateCoin();
    TapNow("btnBuyCar");
    EXPECT_EQ(LastTip(), c.tip);
    EXPECT_EQ(Profile().Coins(), c.left);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_COINS"), c.left);
    EXPECT_EQ(Shown().Locked(), !c.bought);
    // The stored flag is true while the car is locked; with true as the default, a purchase that
    // was not saved would fail here.
    EXPECT_EQ(PrefStore::GetBool("C.active1", true), !c.bought);
    EXPECT_EQ(Garage().objLock->activeSelf(), !c.bought);
    EXPECT_EQ(Text(Garage(), "txtPlayerCoin"), std::to_string(c.left));
  }
  EXPECT_TRUE(Garage().GetButton("btnNext")->interactable);
}

TEST_F(GarageScreenTest, TopSpeedStepsCostTheirTableAndTheHighestLevelChargesNothing) {
  Profile().Coins(10000);
  EnterGarage();
  TapNow("btnUp");
  ASSERT_TRUE(Active(Garage(), "imgUp"));
  // Each row starts where the one before ended: 10000 - 600 = 9400, then 1000 and 2000 more are
  // taken, while the top speed climbs by 5 a step from 111.
  const struct {
    const char* tip;
    int coins;
    int level;
    const char* nextCost;
    const char* maxSpeed;
  } steps[] = {
      {"Upgrade Success", 9400, 1, "1000", "116"}, {"Upgrade Success", 8400, 2, "2000", "121"},
      {"Upgrade Success", 6400, 3, "Max", "126"},  {"Highest Level", 6400, 3, "Max", "126"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.coins);
    TapNow("btnUpSpeed");
    EXPECT_EQ(LastTip(), step.tip);
    EXPECT_EQ(Profile().Coins(), step.coins);
    EXPECT_EQ(Shown().SpeedLevel(), step.level);
    EXPECT_EQ(Text(Garage(), "txtSpeedUpCoins"), step.nextCost);
    EXPECT_EQ(Text(Garage(), "txtMaxSpeed"), step.maxSpeed);
  }
  // The bar is measured against 200, so 126 fills 0.63 of it.
  EXPECT_FLOAT_EQ(Garage().GetImage("imgSpeed")->fillAmount, 126.0f / 200.0f);
  EXPECT_EQ(Shown().BrakeLevel(), 0) << "only the stat pressed rises";
}

TEST_F(GarageScreenTest, ALockedCarCanBeNeitherUpgradedNorPainted) {
  EnterGarage();
  TapNow("btnNextCar");
  TapNow("btnUp");
  // The upgrade panel does open for a locked car and refuses the single upgrade, whereas painting
  // is refused before its panel opens.
  TapNow("btnUpBrake");
  EXPECT_EQ(LastTip(), "Locked");
  EXPECT_EQ(Shown().BrakeLevel(), 0);
  TapNow("btnUpClose");
  TapNow("btnColor");
  EXPECT_EQ(LastTip(), "Locked");
  EXPECT_FALSE(Active(Garage(), "imgColor")) << "the paint panel does not open";
  EXPECT_EQ(Profile().Coins(), 1000);
}

TEST_F(GarageScreenTest, APaintTheBalanceDoesNotCoverIsOnlyAPreview) {
  // A paint costs 500, so this is one coin short.
  Profile().Coins(499);
  EnterGarage();
  TapNow("btnColor");
  ASSERT_TRUE(Active(Garage(), "imgColor"));
  TapNow("btnColor4");
  EXPECT_EQ(ShownPaint(), kRed) << "the preview";
  TapNow("btnApplyColor");
  EXPECT_EQ(LastTip(), "NOT Enough Coins");
  EXPECT_EQ(Profile().Coins(), 499);
  EXPECT_TRUE(Active(Garage(), "imgColor"));
  TapNow("btnColorClose");
  EXPECT_FALSE(Active(Garage(), "imgColor"));
  EXPECT_EQ(ShownPaint(), kWhite) << "closing drops the preview";
  EXPECT_EQ(Shown().color, kWhite);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("CarOK0STR_COLOR_R"));
}

TEST_F(GarageScreenTest, AnAppliedPaintIsChargedStoredAndDrivenWhileAPreviewIsNot) {
  Profile().Coins(500);
  EnterGarage();
  TapNow("btnColor");
  TapNow("btnColor4");
  TapNow("btnApplyColor");
  EXPECT_EQ(LastTip(), "Success");
  EXPECT_EQ(Profile().Coins(), 0);
  EXPECT_FALSE(Active(Garage(), "imgColor"));
  EXPECT_EQ(Shown().color, kRed);
  EXPECT_EQ(PrefStore::GetColor("CarOK0", kWhite), kRed);

  // Another colour tried and left on the car when leaving the garage.
  TapNow("btnColor");
  TapNow("btnColor7");
  EXPECT_NE(ShownPaint(), kRed);
  // The first preview is closed and the second left open, so both ways of leaving a preview are
  // tried.
  TapNow("btnColorClose");
  TapNow("btnColor");
  TapNow("btnColor7");
  // The first press goes from the garage to the maps, the second to the modes, and the run starts
  // from there.
  TapNow("btnNext");
  TapNow("btnNext");
  TapNow("btnPlay");
  ASSERT_TRUE(RunUntil([] { return GameMgr::Instance()->lineCarControl.get() != nullptr; }, 1.0));
  EXPECT_EQ(Paint(*Car().gameObject()), kRed) << "the run's car wears the applied colour";
}

TEST_F(GarageScreenTest, BrowsingWrapsRoundTheCatalogueAndShowsEachCarsValues) {
  EnterGarage();
  EXPECT_EQ(Text(Garage(), "txtMaxSpeed"), "111");
  EXPECT_EQ(Text(Garage(), "txtBrake"), "15");
  EXPECT_EQ(Text(Garage(), "txtMaxFuel"), "2.5");
  EXPECT_EQ(Text(Garage(), "txtAcc"), "2.5");
  EXPECT_EQ(Text(Garage(), "txtSpeedUpCoins"), "600");
  EXPECT_EQ(Text(Garage(), "txtCarName"), "Hatch");
  TapNow("btnPreCar");
  // Going back from car 0 lands on the last one, 10, and going on from there returns to 0.
  EXPECT_EQ(Shown().id, 10);
  EXPECT_EQ(Text(Garage(), "txtCarCoin"), "80000");
  // The model hangs under CarPos, so switching CarPos off hides whichever car is shown.
  EXPECT_EQ(Garage().CurrCarObj->transform()->parent(), Garage().CarPos.get());
  TapNow("btnNextCar");
  EXPECT_EQ(Shown().id, 0);
  EXPECT_FALSE(Garage().objLock->activeSelf());
}

}  // namespace
}  // namespace garagetest
