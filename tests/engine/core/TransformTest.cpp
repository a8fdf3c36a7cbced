/*
 * Checks how a transform's world placement is derived from its local values and those of its
 * ancestors, and how writes in world space are turned back into local values. The tests build
 * small hierarchies, change one level and read another, with quarter and half turns so that the
 * expected numbers can be worked out by hand. Parenting, path lookup and aiming are covered on the
 * same objects.
 */
#include <gtest/gtest.h>

#include "tests/support/ExpectNear.h"

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class TransformTest : public testing::Test {
 protected:
  // The fixture is built anew for each test, so an engine of its own exists before the test
  // creates objects.
  Engine engine;
};

TEST_F(TransformTest, ChildFollowsParentPlacement) {
  Transform* parent = GameObject::Create("car")->transform();
  Transform* child = GameObject::Create("camera", parent)->transform();
  child->SetLocalPosition({0, 2, -5});
  parent->SetPosition({10, 0, 100});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  // Behind a car that faces +x is toward -x.
  ExpectNear(child->position(), {5, 2, 100});
  ExpectNear(child->forward(), Vector3::Right());

  // A write in world space has to be converted for the parent: minus (10, 0, 100), then turned
  // back by 90 degrees, the local value becomes (100, 0, -10).
  child->SetPosition({0, 0, 0});
  ExpectNear(child->localPosition(), parent->InverseTransformPoint({0, 0, 0}));
  ExpectNear(child->position(), {0, 0, 0});
}

TEST_F(TransformTest, ScaledParentScalesChildOffsetsButNotOwnTranslation) {
  Transform* parent = GameObject::Create("p")->transform();
  parent->SetLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({1, 0, 0});
  ExpectNear(child->position(), {2, 0, 0});
  child->Translate({0, 0, 3});  // own axes, world units
  // The parent's scale must not stretch the step: z is 3, not 6.
  ExpectNear(child->position(), {2, 0, 3});
  ExpectNear(child->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
  Transform* t = GameObject::Create("car")->transform();
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  // With no space given the move follows the object's own axes; after the yaw, its forward is
  // world +x.
  t->Translate({0, 0, 2});
  ExpectNear(t->position(), {2, 0, 0});
  t->Translate({0, 0, 2}, Space::World);
  ExpectNear(t->position(), {2, 0, 2});
  t->Translate(Vector3::Right() * 1.0f);  // own right is world -z
  ExpectNear(t->position(), {2, 0, 1});

  t->Rotate({0, 90, 0});
  ExpectNear(t->forward(), Vector3::Back());
  t->Rotate({10, 0, 0}, Space::World);
  EXPECT_NEAR(Vector3::Angle(t->forward(), Vector3::Back()), 10.0f, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({0, 0, 10});
  a->SetRotation(Quaternion::Euler(0, 180, 0));
  Transform* rig = GameObject::Create("rig")->transform();
  rig->SetPosition({1, 2, 3});

  rig->SetParent(a, true);
  ExpectNear(rig->position(), {1, 2, 3});
  // Relative to a, the rig is at (1, 2, -7); undoing the half turn negates x and z.
  ExpectNear(rig->localPosition(), {-1, 2, 7});

  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({5, 5, 5});
  b->SetParent(a, false);
  ExpectNear(b->localPosition(), {5, 5, 5});
  // The kept local values now count from a: the half turn makes them (-5, 5, -5), and adding z 10
  // gives (-5, 5, 5).
  ExpectNear(b->position(), {-5, 5, 5});

  rig->SetParent(nullptr);
  ExpectNear(rig->position(), {1, 2, 3});
  EXPECT_EQ(a->childCount(), 1);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // This would make a its own ancestor, so the call leaves both links as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
}

TEST_F(TransformTest, FindWalksChildPaths) {
  Transform* car = GameObject::Create("Car")->transform();
  Transform* body = GameObject::Create("Body", car)->transform();
  Transform* light = GameObject::Create("Light", body)->transform();
  EXPECT_EQ(car->Find("Body"), body);
  EXPECT_EQ(car->Find("Body/Light"), light);
  // Each path segment is matched against direct children only, so a grandchild needs its full
  // path.
  EXPECT_EQ(car->Find("Light"), nullptr);
  EXPECT_EQ(car->Find("Body/Nope"), nullptr);
  EXPECT_EQ(light->root(), car);
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
  Transform* cam = GameObject::Create("cam")->transform();
  cam->SetPosition({0, 5, -10});
  cam->LookAt({0, 0, 0});
  ExpectNear(cam->forward(), Vector3(0, -5, 10).normalized());
}

TEST_F(TransformTest, CachedWorldValuesFollowDeepChanges) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  c->SetLocalPosition({0, 0, 1});
  // Reading between the changes matters: a world value kept from this read would show up as stale
  // below.
  ExpectNear(c->position(), {0, 0, 1});
  a->SetPosition({0, 0, 5});
  b->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  ExpectNear(c->position(), {1, 0, 5});
  a->SetPosition({0, 0, 6});
  ExpectNear(c->position(), {1, 0, 6});
}

}  // namespace
