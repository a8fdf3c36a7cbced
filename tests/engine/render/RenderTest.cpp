/*
 * Draws small scenes through the render system, mostly into an offscreen 320 by 240 window, and
 * compares the pixels read back with expected colours. The usual path is to place cameras and
 * boxes, run one engine frame with Step, copy the picture with Capture, and look up the pixel
 * under a world point through the camera's own projection. Checks read the saved copy, so a Step
 * without a Capture after it leaves them looking at the old picture. The remaining tests cover
 * OpenGL ES, a null window, window events, a window on a virtual display and a missing video
 * driver.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/GlApi.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"

#include <SDL.h>

using namespace engine;

namespace {

using Rgba = std::array<uint8_t, 4>;
// Comparisons cover all four bytes, so the frame's alpha has to read back as 255 as well.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

// Each call makes a new material. Tests that expect several boxes in one draw call must share a
// single instance instead of calling this once per box.
std::shared_ptr<Material> Flat(Color c) {
  auto m = std::make_shared<Material>("flat", c);
  m->unlit = true;  // exact colours to compare
  return m;
}

// The box is centred on its origin with sides of 1, so its faces lie 0.5 away from the object's
// position before scaling.
std::shared_ptr<Mesh> UnitBox() {
  MeshBuilder b;
  b.AddBox({0, 0, 0}, {1, 1, 1}, Color::White());
  return b.Build("box");
}

// Each box gets its own mesh and material, so two of these count as two draw calls even when they
// look alike. Callers never delete the returned object.
GameObject* Box(Vector3 at, Color color, Vector3 scale = Vector3::One()) {
  GameObject* o = GameObject::Create("Box");
  o->transform()->SetPosition(at);
  o->transform()->SetLocalScale(scale);
  o->AddComponent<MeshRenderer>(UnitBox(), Flat(color));
  return o;
}

// Yaw is in degrees about the vertical axis: 0 looks along +z and 180 looks back along -z.
Camera* MakeCamera(Vector3 at, float yaw = 0) {
  GameObject* o = GameObject::Create("Camera");
  o->transform()->SetPosition(at);
  o->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  auto* c = o->AddComponent<Camera>();
  c->backgroundColor = Color::Black();
  return c;
}

// Offscreen GL exists on every machine that builds this game (llvmpipe); a missing one is a
// failure, never a skip.
class RenderTest : public testing::Test {
 protected:
  void Open(GraphicsApi api = GraphicsApi::OpenGL33) {
    std::string error;
    window = Window::Open({.width = 320, .height = 240, .offscreen = true, .api = api}, error);
    // This assertion only leaves Open, but a fatal failure during SetUp also makes googletest skip
    // the test body, so tests can use the window and render without checking them.
    ASSERT_NE(window, nullptr) << error;
    render = &engine->AddSystem<RenderSystem>(window.get());
  }
  void SetUp() override { Open(); }
  void Step() { engine->Frame(1.0 / 60); }
  // The frame's pixel under a world point, as the camera projects it.
  Rgba Under(const Camera& camera, Vector3 world) const {
    const Vector3 p = camera.WorldToScreenPoint(world);
    // Screen points count y from the bottom while frame rows count from the top, so the row is
    // flipped. In a frame 240 high, y = 180 becomes row 59.
    return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
  }
  void Capture() { frame = render->ReadFrame(); }

  // Keep this declared before the engine. Members are destroyed in reverse order, so the engine
  // goes first, and with it the render system that was given a plain pointer to this window.
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  RenderSystem* render = nullptr;
  FramePixels frame;
};

TEST_F(RenderTest, BoxAppearsWhereTheProjectionSays) {
  Camera* camera = MakeCamera({0, 0, 0});
  Box({2, 1, 10}, Color::Red());
  Box({-2, -1, 10}, Color::Blue(), {-1, 1, 1});  // mirrored: its winding turns over, still drawn
  Step();
  Capture();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  EXPECT_EQ(Under(*camera, {2, 1, 10}), kRed);
  EXPECT_EQ(Under(*camera, {-2, -1, 10}), kBlue);
  const Vector3 red = camera->WorldToScreenPoint({2, 1, 10});
  EXPECT_GT(red.x, 160) << "right of centre";
  EXPECT_GT(red.y, 120) << "above centre";
  // The z of a screen point is the distance ahead of the camera in world units, not a depth buffer
  // value between 0 and 1.
  EXPECT_FLOAT_EQ(red.z, 10.0f);
  EXPECT_EQ(frame.At(5, 5), kBlack);
  EXPECT_EQ(render->lastFrameStats().drawCalls, 2);
}

TEST_F(RenderTest, MirrorCameraShowsWhatIsBehindThroughItsScreenImage) {
  Camera* main = MakeCamera({0, 0, 0});
  Box({0, 0, 10}, Color::Green());
  Box({-1.5f, 0, -8}, Color::Red());  // behind, on the left
  Box({1.5f, 0, -8}, Color::Blue());  // behind, on the right
  // The mirror camera and its screen image sit on the same object, which is why switching that one
  // object off at the end stops both.
  Camera* mirror = MakeCamera({0, 0, 0}, 180);
  mirror->targetTexture = std::make_shared<RenderTexture>(128, 64);
  mirror->fieldOfView = 40;
  auto* image = mirror->gameObject()->AddComponent<ScreenImage>();
  image->texture = mirror->targetTexture;
  image->rect = {0.25f, 0.75f, 0.5f, 0.25f};
  Step();
  Capture();

  EXPECT_EQ(Under(*main, {0, 0, 10}), kGreen);
  const FramePixels seen = render->ReadTexture(*mirror->targetTexture);
  ASSERT_EQ(seen.width, 128);
  // Looking back, the left-hand box is on the camera's right.
  const Vector3 left = mirror->WorldToScreenPoint({-1.5f, 0, -8});
  EXPECT_GT(left.x, 64);
  // The render texture is 64 rows high, so 63 - y is the same bottom-to-top flip that Under makes
  // for the window.
  EXPECT_EQ(seen.At(static_cast<int>(left.x), 63 - static_cast<int>(left.y)), kRed);

  // On screen the picture fills the top middle quarter, unflipped.
  auto onScreen = [&](float u, float v) {
    // Maps a point of the mirror picture, with u and v from 0 to 1 and counted from the bottom
    // left, to a pixel of the window. The middle, u = v = 0.5, lands on x = 160 and y = 210 from
    // the bottom, which is row 29.
    return frame.At(static_cast<int>((0.25f + u * 0.5f) * 320), 239 - static_cast<int>((0.75f + v * 0.25f) * 240));
  };
  const float u = left.x / 128, v = left.y / 64;
  EXPECT_EQ(onScreen(u, v), kRed);
  image->flipHorizontally = true;  // as a real mirror shows it
  Step();
  Capture();
  EXPECT_EQ(onScreen(1 - u, v), kRed);
  // The two boxes stand at equal distances from the centre, so flipping the picture puts blue
  // exactly where red was.
  EXPECT_EQ(onScreen(u, v), kBlue);

  mirror->gameObject()->SetActive(false);  // the mirror setting switched off
  Step();
  Capture();
  EXPECT_EQ(onScreen(u, v), kBlack);
}

TEST_F(RenderTest, WhatNoCameraPaintsShowsBlackNotTheFrameBefore) {
  constexpr Rgba kWhite{255, 255, 255, 255};
  Camera* camera = MakeCamera({0, 0, 0});
  camera->backgroundColor = Color::White();
  // The order of the cases matters. The first leaves the whole frame white, so the black expected
  // on the right in the second, and on the left in the third, cannot be a leftover. The third
  // camera clears only depth, so nothing in that frame paints any colour.
  const struct {
    const char* what;
    ScreenRect rect;
    CameraClearFlags clear;
    Rgba left, right;
  } cases[] = {
      {"a camera clearing the whole frame", {0, 0, 1, 1}, CameraClearFlags::SolidColor, kWhite, kWhite},
      {"a camera over the left half", {0, 0, 0.5f, 1}, CameraClearFlags::SolidColor, kWhite, kBlack},
      {"a camera over the whole frame that clears only depth", {0, 0, 1, 1}, CameraClearFlags::DepthOnly, kBlack,
       kBlack},
      {"a camera over the right half", {0.5f, 0, 0.5f, 1}, CameraClearFlags::SolidColor, kBlack, kWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    camera->rect = c.rect;
    camera->clearFlags = c.clear;
    Step();
    Capture();
    // One probe falls in each half of the 320 wide frame, well away from the edge at 160.
    EXPECT_EQ(frame.At(40, 120), c.left);
    EXPECT_EQ(frame.At(280, 120), c.right);
  }
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndSkipMaskedLayers) {
  Camera* back = MakeCamera({0, 0, 0});
  back->depth = 1;
  Camera* front = MakeCamera({0, 0, 0});
  front->depth = 2;
  // The top right quarter of the window, since the rect is a fraction of the window measured from
  // the bottom left.
  front->rect = {0.5f, 0.5f, 0.5f, 0.5f};
  front->backgroundColor = Color::White();
  // One bit per layer: all bits are set except bit 5, so this camera draws every layer but the
  // fifth.
  front->cullingMask = ~(1u << 5);
  Box({-2, -1.5f, 10}, Color::Red());
  GameObject* masked = Box({0, 0, 10}, Color::Green());
  masked->SetLayer(5);
  Step();
  Capture();
  EXPECT_EQ(Under(*back, {-2, -1.5f, 10}), kRed);
  // The window's centre is at (160, 120). This pixel is just left of it and below it, outside the
  // front camera's quarter but still on the green box.
  EXPECT_EQ(frame.At(155, 125), kGreen) << "the back camera draws layer 5 (bottom left of centre)";
  EXPECT_EQ(frame.At(300, 10), (Rgba{255, 255, 255, 255})) << "the later camera draws over the earlier";
  EXPECT_EQ(frame.At(10, 10), kBlack);
  const Vector3 inFront = front->WorldToScreenPoint({0, 0, 10});
  // Screen points are in pixels of the whole window, not of the camera's rect. The front camera
  // covers x from 160 to 320, so a point straight ahead of it lands at 240.
  EXPECT_EQ(inFront.x, 240.0f);
  EXPECT_EQ(frame.At(static_cast<int>(inFront.x), 239 - static_cast<int>(inFront.y)), (Rgba{255, 255, 255, 255}))
      << "layer 5 is masked out of the front camera";
  EXPECT_EQ(render->lastFrameStats().cameras, 2);
}

TEST_F(RenderTest, SunlitFacesAreBrighterAndFogHidesTheDistance) {
  Camera* camera = MakeCamera({0, 3, 0});
  camera->transform()->SetRotation(Quaternion::Euler(20, 0, 0));  // looking a little down
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
  sun->AddComponent<Light>();
  render->settings().ambientSkyColor = {0.2f, 0.2f, 0.2f, 1};
  render->settings().ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 0, 8});
  box->transform()->SetLocalScale({3, 3, 3});
  box->AddComponent<MeshRenderer>(UnitBox(), std::make_shared<Material>("lit", Color::White()));
  Step();
  Capture();
  const Rgba top = Under(*camera, {0, 1.5f, 8});
  const Rgba front = Under(*camera, {0, 0, 6.5f});
  // Ambient 0.2 plus the full sun goes past 1, and the stored colour is capped at 255.
  EXPECT_EQ(top[0], 255) << "ambient plus full sun";
  // The sun shines straight down, at right angles to the front face's normal, so it adds nothing.
  // What remains is 0.2 * 255 = 51.
  EXPECT_NEAR(front[0], 51, 2) << "ambient only: the sun grazes the front face";

  // Fog starts at 2 and is complete at 6. The probed point is about 7.1 from the camera, so it
  // must show the pure fog colour.
  render->settings().fog = {true, Color::Blue(), 2.0f, 6.0f};
  Step();
  Capture();
  EXPECT_EQ(Under(*camera, {0, 0, 6.5f}), kBlue) << "beyond the fog's end all is fog";
  // With the end moved out to 60 the same point lies close to the fog's start, so most of its own
  // grey survives and blue pulls only slightly ahead of red.
  render->settings().fog.end = 60.0f;
  Step();
  Capture();
  const Rgba hazy = Under(*camera, {0, 0, 6.5f});
  EXPECT_GT(hazy[0], 30);
  EXPECT_GT(hazy[2], hazy[0]) << "part way, tinted toward the fog";
}

TEST_F(RenderTest, RepeatedMeshesDrawAsOneCallEachInItsPlace) {
  Camera* camera = MakeCamera({0, 0, 0});
  const auto mesh = UnitBox();
  const auto red = Flat(Color::Red());
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    GameObject::Create("Box")->AddComponent<MeshRenderer>(mesh, red)->transform()->SetPosition({x, 0, 10});
  }
  auto* blue = GameObject::Create("Box")->AddComponent<MeshRenderer>(mesh, Flat(Color::Blue()));
  blue->transform()->SetPosition({0, 2, 10});
  Step();
  Capture();
  // The three red boxes share a mesh and a material and go out as one call. The blue one uses the
  // same mesh with another material, which costs a second call. The drawn count still has all four
  // objects.
  EXPECT_EQ(render->lastFrameStats().drawCalls, 2);
  EXPECT_EQ(render->lastFrameStats().drawn, 4);
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(Under(*camera, {x, 0, 10}), kRed);
    // The boxes stand 3 apart and reach 0.5 to each side, so 1.5 further on is clear background.
    // An instance drawn with its neighbour's position would show up here or at the centres.
    EXPECT_EQ(Under(*camera, {x + 1.5f, 0, 10}), kBlack) << "between the boxes";
  }
  EXPECT_EQ(Under(*camera, {0, 2, 10}), kBlue);
}

// The far box, added last, draws last: only the frame's depth buffer keeps it behind the near one.
TEST_F(RenderTest, AFarSurfaceDrawnAfterANearOneStaysBehindIt) {
  Camera* camera = MakeCamera({0, 0, 0});
  Box({0, 0, 5}, Color::Red());
  Box({0, 0, 20}, Color::Green(), {20, 20, 1});
  Step();
  Capture();
  EXPECT_EQ(Under(*camera, {0, 0, 5}), kRed);
  // This point must clear the near box's outline. That box's edge is 0.5 to the side at distance
  // 4.5, a ratio of 0.11, while 3 at distance 20 gives 0.15, just outside it.
  EXPECT_EQ(Under(*camera, {3, 3, 20}), kGreen);
}

// Two cars far off, each a painted shell with a pane of glass 8 mm off its face: too close for
// the depth buffer to tell apart, so the glass shows only because every shell draws before it, on
// the second car as on the first, though both panes are one batch.
TEST_F(RenderTest, GlassLaidOnADistantShellShowsOnEveryCar) {
  Camera* camera = MakeCamera({0, 0, 0});
  camera->nearClipPlane = 0.01f;  // depth steps of about 13 cm at 150 m
  const auto pane = UnitBox();
  const auto glass = Flat(Color::Blue());
  const float x[] = {-12, 12};
  for (float carX : x) {
    // The shell is 12 deep and centred at 156, so its near face is at 150. The negative queue
    // draws it ahead of the glass, which keeps the default queue. Objects are created as shell,
    // pane, shell, pane, so creation order alone would not put both shells first.
    Box({carX, 0, 156}, carX < 0 ? Color::Red() : Color::Green(), {12, 12, 12})
        ->GetComponent<MeshRenderer>()->material->renderQueue = -1;
    GameObject* glassPane = GameObject::Create("Glass");
    // The pane is 0.001 thick, so half of that is taken off as well, which leaves its back face
    // exactly 8 mm in front of the shell.
    glassPane->transform()->SetPosition({carX, 0, 150.0f - 0.008f - 0.0005f});
    glassPane->transform()->SetLocalScale({6, 6, 0.001f});
    glassPane->AddComponent<MeshRenderer>(pane, glass);
  }
  Step();
  Capture();
  for (float carX : x) {
    SCOPED_TRACE(carX);
    // The offsets run along both diagonals of the pane. It reaches 3 from its centre, so probes at
    // 2 stay on the glass, while 4.5 in the check further down falls between its edge and the
    // shell's edge at 6.
    for (float d : {-2.0f, 0.0f, 2.0f}) {
      EXPECT_EQ(Under(*camera, {carX + d, d, 150}), kBlue) << d;
      EXPECT_EQ(Under(*camera, {carX - d, d, 150}), kBlue) << d;
    }
    EXPECT_NE(Under(*camera, {carX, 4.5f, 150}), kBlue) << "the shell around the glass";
  }
}

TEST_F(RenderTest, ATwoSidedSurfaceShowsTheCameraItsLitSide) {
  Camera* camera = MakeCamera({0, 0, 0});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(90, 0, 0));  // shining straight down
  sun->AddComponent<Light>();
  render->settings().ambientSkyColor = {0.2f, 0.2f, 0.2f, 1};
  render->settings().ambientGroundColor = {0.2f, 0.2f, 0.2f, 1};
  MeshBuilder b;
  b.AddFace({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, Color::White(), Vector3::Up());
  auto material = std::make_shared<Material>("lit", Color::White());
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, 0, 6});
  ground->AddComponent<MeshRenderer>(b.Build("ground"), material);
  struct Case {
    const char* what;
    float height;  // of the camera, which looks down from above and up from below
    bool twoSided;
    Rgba expected;
  };
  // Seen from below, the normal must turn to face the camera. The sun then cannot reach that side,
  // and only the ambient 0.2 * 255 = 51 is left. Lighting it with the upward normal would give 255
  // instead.
  const Case cases[] = {
      {"the sunlit top", 3, false, {255, 255, 255, 255}},
      {"the shaded underside", -3, true, {51, 51, 51, 255}},
      {"a one-sided surface has no underside", -3, false, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ground's renderer uses this same material, so the change shows in the next frame without
    // rebuilding the object.
    material->doubleSided = c.twoSided;
    camera->transform()->SetPosition({0, c.height, 0});
    camera->transform()->LookAt({0, 0, 6});
    Step();
    Capture();
    const Rgba seen = Under(*camera, {0, 0, 6});
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(seen[static_cast<size_t>(k)], c.expected[static_cast<size_t>(k)], 1) << k;
  }
}

TEST_F(RenderTest, ASteadySceneDrawsWithoutAllocating) {
  if (!bench::AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  ASSERT_TRUE(bench::AllocationCounter::CountsLibraries());
  MakeCamera({0, 0, 0});
  const auto mesh = UnitBox();
  const auto red = Flat(Color::Red());
  auto glass = Flat(Color::Blue());
  glass->transparent = true;
  auto picture = Flat(Color::White());
  picture->mainTexture = std::make_shared<Texture2D>(2, 2);
  // Shared, transparent and textured surfaces, and a mirror camera shown on screen.
  const std::pair<std::shared_ptr<Material>, float> placed[] = {{red, -3}, {red, 0}, {glass, 1.5f}, {picture, 3}};
  for (const auto& [material, x] : placed) {
    GameObject::Create("Box")->AddComponent<MeshRenderer>(mesh, material)->transform()->SetPosition({x, 0, 10});
  }
  Camera* mirror = MakeCamera({0, 0, 0}, 180);
  mirror->targetTexture = std::make_shared<RenderTexture>(64, 32);
  mirror->gameObject()->AddComponent<ScreenImage>()->texture = mirror->targetTexture;
  for (int i = 0; i < 3; ++i) Step();  // the driver builds what it needs on the first frames

  {
    // The GL driver's blocks are its own business (Mesa's code: its drivers, or the library they load).
    const bench::AllocationCounter counter(nullptr, "_dri.so|libgallium");
    // Render is called directly, not through Step, so that allocations made by the rest of an
    // engine frame are not counted.
    for (int i = 0; i < 3; ++i) render->Render();
    EXPECT_EQ(counter.count(), 0);
  }
  EXPECT_EQ(render->lastFrameStats().cameras, 2);
  // The four boxes are ahead of the main camera. The mirror camera looks the other way, sees none
  // of them, and so adds nothing to the count.
  EXPECT_EQ(render->lastFrameStats().drawn, 4);
}

// Screenshots of portrait and 1080p screens resize the offscreen window before the frame.
TEST_F(RenderTest, AResizedOffscreenWindowDrawsItsNextFrameAtTheNewSize) {
  MakeCamera({0, 0, 0})->backgroundColor = Color::Red();
  Step();
  window->SetSize(200, 400);
  Step();
  Capture();
  ASSERT_EQ(frame.width, 200);
  ASSERT_EQ(frame.height, 400);
  // The four corners show that the picture covers the whole new area. One still sized 320 by 240
  // could not reach all of them in a frame 400 high.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{199, 0}, std::pair{0, 399}, std::pair{199, 399}}) {
    EXPECT_EQ(frame.At(x, y), kRed) << x << "," << y;
  }
}

TEST_F(RenderTest, TextureOffsetScrollsThePicture) {
  Camera* camera = MakeCamera({0, 0, 0});
  auto texture = std::make_shared<Texture2D>(2, 1);
  texture->SetPixels(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});  // red | blue
  // Point filtering keeps the two texels from blending, so the exact colour comparisons hold.
  texture->SetFilterMode(FilterMode::Point);
  auto mesh = std::make_shared<Mesh>("quad");
  mesh->SetVertices({{-2, -2, 10}, {-2, 2, 10}, {2, 2, 10}, {2, -2, 10}});
  mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  auto material = Flat(Color::White());
  material->mainTexture = texture;
  GameObject::Create("Quad")->AddComponent<MeshRenderer>(mesh, material);
  Step();
  Capture();
  EXPECT_EQ(Under(*camera, {-1, 0, 10}), kRed);
  EXPECT_EQ(Under(*camera, {1, 0, 10}), kBlue);
  // Half the width is one of the two texels. The left probe moves from u = 0.25 to 0.75 and turns
  // blue, and the right one from 0.75 to 1.25, which wraps round to 0.25 and turns red.
  material->mainTextureOffset = {0.5f, 0};
  Step();
  Capture();
  EXPECT_EQ(Under(*camera, {-1, 0, 10}), kBlue);
  EXPECT_EQ(Under(*camera, {1, 0, 10}), kRed);
}

TEST_F(RenderTest, OverlaysDrawOverTheSceneInOrderUntilRemoved) {
  MakeCamera({0, 0, 0})->backgroundColor = Color::Red();
  // The scissor box limits the clear to a 20 by 20 patch, and GL counts its y from the bottom, so
  // the patch appears in the last rows of the frame. The scissor test is switched off again so
  // that later drawing is not clipped to it.
  auto fill = [](int x, Rgba c) {
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(x, 0, 20, 20);
    gl::ClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Disable(GL_SCISSOR_TEST);
  };
  const int first = render->AddOverlay([&] { fill(0, kGreen); });
  render->AddOverlay([&] { fill(10, kBlue); });
  Step();
  Capture();
  // The patches cover x from 0 to 19 and from 10 to 29. Pixel 5 lies under the first alone and
  // pixel 15 under both, so 15 shows which was drawn last.
  EXPECT_EQ(frame.At(5, 235), kGreen);
  EXPECT_EQ(frame.At(15, 235), kBlue) << "later overlays draw over earlier ones";
  EXPECT_EQ(frame.At(100, 100), kRed);
  render->RemoveOverlay(first);
  Step();
  Capture();
  EXPECT_EQ(frame.At(5, 235), kRed);
}

TEST_F(RenderTest, CaptureWritesAPngOfTheLastFrame) {
  const TempDir temp;
  const std::string path = temp.file("capture.png");
  EXPECT_FALSE(render->CaptureFrame(path)) << "nothing drawn yet";
  MakeCamera({0, 0, 0})->backgroundColor = Color::Blue();
  Step();
  ASSERT_TRUE(render->CaptureFrame(path));
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char header[8] = {};
  EXPECT_EQ(std::fread(header, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG starts with an 8 byte signature whose second to fourth bytes spell PNG.
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  // A path that cannot be written is reported through the return value, just like a capture before
  // the first frame.
  EXPECT_FALSE(render->CaptureFrame("/nonexistent-folder/x.png"));
}

class GlesRenderTest : public RenderTest {
 protected:
  // Replaces the base SetUp rather than extending it, so only the ES window is opened.
  void SetUp() override { Open(GraphicsApi::OpenGLES3); }
};

// What a phone runs: the same shaders built as GLSL ES 3.00 draw the same picture.
TEST_F(GlesRenderTest, ShadersBuildAndDrawUnderOpenGLES3) {
  ASSERT_TRUE(window->isGles());
  Camera* camera = MakeCamera({0, 0, 0});
  Box({1, 0, 8}, Color::Green());
  Step();
  Capture();
  EXPECT_EQ(Under(*camera, {1, 0, 8}), kGreen);
  EXPECT_EQ(render->lastFrameStats().drawCalls, 1);
}

// Not built on the fixture, which always opens a window. A render system given a null window must
// let the frame run, and then report no draws, empty pixels and a failed capture.
TEST(RenderWithoutWindowTest, DrawsNothingAndCapturesNothing) {
  Engine engine;
  auto& render = engine.AddSystem<RenderSystem>(nullptr);
  MakeCamera({0, 0, 0});
  Box({0, 0, 5}, Color::Red());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(render.lastFrameStats().drawCalls, 0);
  EXPECT_TRUE(render.ReadFrame().rgba.empty());
  const TempDir temp;
  EXPECT_FALSE(render.CaptureFrame(temp.file("none.png")));
}

// The wiring the app uses: the input system pumps events, the window listens.
TEST_F(RenderTest, WindowFollowsFocusCloseAndFullscreenEvents) {
  auto& devices = engine->AddSystem<InputDevices>();
  devices.AddEventListener([this](const SDL_Event& e) { window->HandleEvent(e); });
  EXPECT_EQ(Screen::width(), 320);
  EXPECT_EQ(Screen::height(), 240);
  auto push = [this](Uint8 windowEvent) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = windowEvent;
    // The event carries this window's id, as an event from SDL itself would.
    e.window.windowID = SDL_GetWindowID(window->sdlWindow());
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  bool lostDuringFrame = false;
  // Lost focus is an edge that lasts for one frame and is already cleared when Step returns, so an
  // overlay samples it while the frame is being drawn. The overlay stays registered and runs in
  // the later Steps too, so the variable it captures has to live until the test ends.
  render->AddOverlay([&] { lostDuringFrame = window->focusLost(); });
  Step();
  EXPECT_TRUE(lostDuringFrame) << "the frame that lost focus sees it";
  EXPECT_FALSE(window->focusLost()) << "presenting the frame ends the edge";
  EXPECT_FALSE(window->hasFocus());
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_TRUE(window->hasFocus());
  EXPECT_FALSE(window->closeRequested());
  push(SDL_WINDOWEVENT_CLOSE);
  Step();
  EXPECT_TRUE(window->closeRequested());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  SDL_PushEvent(&f11);
  Step();
  EXPECT_TRUE(window->fullscreen());
  window->ToggleFullscreen();
  EXPECT_FALSE(window->fullscreen());
}

// A window run's screenshots read the frame it has just shown.
TEST(OnScreenRenderTest, TheFrameShownInAWindowCanBeReadBack) {
  // Declared before the window, so the window closes before the display it was opened on goes
  // away.
  VirtualDisplay display;
  const char* before = std::getenv("DISPLAY");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string previous = before ? before : "";
  setenv("DISPLAY", display.name().c_str(), 1);
  std::string error;
  auto window = Window::Open({.width = 320, .height = 240, .vsync = false}, error);
  // DISPLAY is put back before the assertions, so a window that fails to open does not leave the
  // variable changed for later tests. An empty value and an unset one both end up unset.
  if (previous.empty()) {
    unsetenv("DISPLAY");
  } else {
    setenv("DISPLAY", previous.c_str(), 1);
  }
  ASSERT_NE(window, nullptr) << error;
  ASSERT_FALSE(window->offscreen());
  Engine engine;
  auto& render = engine.AddSystem<RenderSystem>(window.get());
  Camera* camera = MakeCamera({0, 0, 0});
  camera->backgroundColor = Color::Blue();
  Box({0, 0, 5}, Color::Red());
  engine.Frame(1.0 / 60);
  const FramePixels frame = render.ReadFrame();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 240);
  EXPECT_EQ(frame.At(160, 120), kRed);
  EXPECT_EQ(frame.At(5, 5), kBlue);
}

TEST(WindowTest, NoVideoDeviceIsAClearError) {
  // SDL picks its video driver from this variable, so an unknown name makes opening fail on any
  // machine. It is cleared straight after the attempt so that later tests can open windows.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto window = Window::Open({}, error);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("no video device available"), std::string::npos) << error;
}

}  // namespace
