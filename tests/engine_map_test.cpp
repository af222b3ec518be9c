// Map files (byte layout, round trip, damaged files, the new-map prompts) and
// the room drawing (parallax, switches and the tile animation they start,
// darkness, the objects between the planes, the editor's stamp preview).
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>

#include "engine/ids.h"
#include "engine/map.h"
#include "engine/map_strings.h"
#include "engine/plane.h"
#include "engine/tileset.h"
#include "engine_fixture.h"
#include "test_util.h"

namespace {

using bytes = std::vector<unsigned char>;

void put32(bytes& f, long at, int32_t v) {
  for (int i = 0; i < 4; ++i)
    f[at + i] = static_cast<unsigned char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
}

// A bank string by hand; returns where the next field starts.
long putstring(bytes& f, long at, const std::string& text) {
  f[at] = static_cast<unsigned char>(text.size());
  for (size_t i = 0; i < text.size(); ++i) f[at + 1 + i] = static_cast<unsigned char>(text[i]);
  f[at + 1 + text.size()] = 0;
  return (at + static_cast<long>(text.size()) + 2 + 31) & ~31L;
}

// A room file built byte by byte: two planes (2 x 1 and 3 x 2), a sign and a
// switch, a "player" record and, with empty_record, a record of no type,
// then two points. Every offset is worked out by hand in the comments.
bytes handbuilt(bool empty_record) {
  bytes f(empty_record ? 1229 : 1197, 0);
  put32(f, 0, 2);                     // planes
  put32(f, 4, empty_record ? 2 : 1);  // object records
  put32(f, 8, 2), put32(f, 12, 1);    // plane 0: 2 x 1
  put32(f, 16, 3), put32(f, 20, 2);   // plane 1: 3 x 2
  put32(f, 24, 1);                    // game plane (d = 24)
  put32(f, 28, 7);                    // warpcombo
  put32(f, 32, 100);                  // maptime
  put32(f, 36, 2);                    // points
  put32(f, 40, 1);                    // sfx
  put32(f, 44, 3);                    // leeway
  put32(f, 48, -5), put32(f, 52, 6), put32(f, 56, 7), put32(f, 60, -8);
  // Plane 0, column by column: a plain cell, then a sign.
  f[1024] = 1, f[1025] = 5;
  f[1026] = 254, f[1027] = 2, f[1028] = 9;
  EXPECT_EQ(putstring(f, 1029, "abc"), 1056);
  EXPECT_EQ(putstring(f, 1056, ""), 1088);
  EXPECT_EQ(putstring(f, 1088, "x"), 1120);
  // Plane 1: a one-time switch with one link to (2, 1), then five plain cells.
  f[1120] = 255, f[1121] = 0, f[1122] = 3, f[1123] = 1, f[1124] = 2, f[1125] = 1;
  put32(f, 1126, 2), put32(f, 1130, 1);
  f[1134] = 0, f[1135] = 7;
  f[1136] = 3, f[1137] = 8;
  f[1142] = 13, f[1143] = 255;
  EXPECT_EQ(putstring(f, 1144, "player"), 1152);
  put32(f, 1152, 40), put32(f, 1156, -16), put32(f, 1160, 0);
  long points = 1164;
  if (empty_record) {
    EXPECT_EQ(putstring(f, 1164, ""), 1184);
    points = 1196;
  }
  for (int j = 0; j < 8; ++j) put32(f, points + 4 * j, 3 + j);
  return f;
}

// 256 tiles of 8 x 8, tile n coloured (n, shade, 200).
std::shared_ptr<pf::imagestrip> sheet(int shade) {
  bytes px(128 * 128 * 4);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      unsigned char* p = &px[(y * 128 + x) * 4];
      p[0] = static_cast<unsigned char>((y / 8) * 16 + x / 8);
      p[1] = static_cast<unsigned char>(shade);
      p[2] = 200;
      p[3] = 255;
    }
  return pf::imagestrip::from_rgba(px.data(), 128, 128, 8, 8, 256);
}

std::array<int, 3> pixel(int x, int y) {
  unsigned char p[4];
  pf::read_pixels(x, y, 1, 1, p);
  return {p[0], p[1], p[2]};
}

class MapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories("maps/1");
    world = 1;
    stage = 1;
    gameplane = splane = 1;
    PLAYERS = 0;
    tileset::createall();
    animtilex = {1, 1, 1, 2, 2, 3, 1, 3, 2, 3};
    animtiley = {1, 1, 2, 1, 2, 1, 3, 2, 3, 3};
    here = std::make_shared<map>();
    map::followsx = map::followsy = 0;
  }

  // Makes here a room of empty planes of these sizes through map::make.
  void room(const std::vector<std::pair<int, int>>& sizes, int gp) {
    MAPZ = static_cast<int>(sizes.size());
    planexsize.assign(5, 0);
    planeysize.assign(5, 0);
    for (size_t i = 0; i < sizes.size(); ++i) {
      planexsize[i] = sizes[i].first;
      planeysize[i] = sizes[i].second;
    }
    gameplane = splane = gp;
    here->make();
  }
  bool load() {
    bool ok = false;
    printed([&] { ok = here->loadmap(); });
    return ok;
  }
  void save() {
    printed([] { here->savemap(); });
  }

  testutil::scoped_folder folder;
};

TEST_F(MapTest, HandBuiltFileLoadsToKnownContentAndSavesBackByteForByte) {
  testutil::write_bytes("maps/1/map1.map", handbuilt(true));
  std::string out = printed([&] { EXPECT_TRUE(here->loadmap()); });
  EXPECT_EQ(out.substr(0, out.find("Creating: [")),
            "maps/1/map1.map\n"
            "Loading map: expecting 2 planes...\n"
            "Loading map: expecting 2 game object(s)...\n"
            "Gameplane is: 1\n"
            "Camera positions:-5 , 6 and 7 , -8\n"
            "Header end offset: 64\n"
            "Map begin offset: 1024\n"
            "[reading] abc\n[reading] \n[reading] x\n"
            "[reading] player\n");
  EXPECT_NE(out.find("[reading] \n", out.find("Creating: [")),
            std::string::npos);  // the skipped record

  EXPECT_EQ(MAPZ, 2);
  EXPECT_EQ(std::vector<int>(planexsize.begin(), planexsize.begin() + 2), (std::vector<int>{2, 3}));
  EXPECT_EQ(std::vector<int>(planeysize.begin(), planeysize.begin() + 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(gameplane, 1);
  EXPECT_EQ(splane, 1);
  EXPECT_EQ(here->warpcombo, 7);
  EXPECT_EQ(here->maptime, 100);
  EXPECT_EQ(here->cmaptime, 100);
  EXPECT_EQ(here->sfx, 1);
  EXPECT_EQ(here->leeway, 3);
  EXPECT_EQ((std::array<int, 4>{here->mapx1, here->mapy1, here->mapx2, here->mapy2}),
            (std::array<int, 4>{-5, 6, 7, -8}));

  const plane& p0 = *here->p[0];
  const plane& p1 = *here->p[1];
  EXPECT_EQ(p0.cell(0, 0)->tileset, 1);
  EXPECT_EQ(p0.cell(0, 0)->c, 5);
  auto* sign = dynamic_cast<signloc*>(p0.cell(1, 0));
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->tileset, 2);
  EXPECT_EQ(sign->c, 9);
  EXPECT_EQ(sign->line1 + "|" + sign->line2 + "|" + sign->line3, "abc||x");
  auto* sw = dynamic_cast<switchloc*>(p1.cell(0, 0));
  ASSERT_NE(sw, nullptr);
  EXPECT_EQ(sw->c, 3);
  EXPECT_EQ(sw->t, 1);
  EXPECT_EQ(sw->show, 2);
  EXPECT_EQ(sw->toggle, 0);
  EXPECT_EQ(sw->hasloc(2, 1), 1);
  EXPECT_EQ(p1.cell(0, 1)->c, 7);
  EXPECT_EQ(p1.cell(1, 0)->tileset, 3);
  EXPECT_EQ(p1.cell(2, 1)->tileset, 13);
  EXPECT_EQ(p1.cell(2, 1)->c, 255);
  // The backup holds the game plane's tiles.
  ASSERT_EQ(here->backup->xsize, 3);
  EXPECT_EQ(here->backup->cell(2, 1)->c, 255);
  EXPECT_EQ(here->backup->cell(0, 0)->c, 3);

  // The player record moved the new first hero into the room's lists.
  const std::shared_ptr<gameobj> hero = answers::heroes[0];
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->x, 40);
  EXPECT_EQ(hero->y, -16);
  EXPECT_EQ(gol->Count(), 1);
  EXPECT_TRUE(gol->contains(hero.get()));

  EXPECT_EQ(map::platform_count, 2);
  EXPECT_EQ((std::array<int, 8>{map::platforms[0].x, map::platforms[0].y, map::camera[0].x,
                                map::camera[0].y, map::platforms[1].x, map::platforms[1].y,
                                map::camera[1].x, map::camera[1].y}),
            (std::array<int, 8>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(map::platforms[2].x, 2);  // unused entries keep the defaults (i, 10)
  EXPECT_EQ(map::camera[39].y, 10);

  // Saved again, the room gives the same bytes without the empty record; a
  // switch that was on is stored as it is anywhere else.
  sw->toggle = 1;
  save();
  EXPECT_EQ(testutil::read_bytes("maps/1/map1.map"), handbuilt(false));

  // What switches changed in play goes back to the tiles as loaded, switches off.
  sw->c = 4;
  p1.cell(2, 1)->c = 1;
  here->stagerestore();
  EXPECT_EQ(sw->c, 3);
  EXPECT_EQ(sw->toggle, 0);
  EXPECT_EQ(p1.cell(2, 1)->c, 255);
}

TEST_F(MapTest, RoomValueIsWrittenFromItselfAlone) {
  // The world builder writes rooms that were never loaded, so the file must
  // come from the value whatever the current room's globals hold.
  testutil::write_bytes("maps/1/map1.map", handbuilt(false));
  ASSERT_TRUE(load());
  mapfile_room room;
  room.planes = here->p;
  room.gameplane = gameplane;
  room.warpcombo = here->warpcombo;
  room.maptime = here->maptime;
  room.sfx = here->sfx;
  room.leeway = here->leeway;
  room.mapx1 = here->mapx1, room.mapy1 = here->mapy1;
  room.mapx2 = here->mapx2, room.mapy2 = here->mapy2;
  room.objects = gol;
  room.point_count = map::platform_count;
  room.platforms = map::platforms;
  room.camera = map::camera;
  here = std::make_shared<map>();
  gol.reset();
  gameplane = splane = 0;
  MAPZ = 5;
  map::platform_count = 0;
  here->makeplatforms();

  std::shared_ptr<pf::bytebuffer> file;
  EXPECT_EQ(printed([&] { file = mapfile_bytes(room); }),
            "Camera positions:-5 , 6 and 7 , -8\n"
            "Saving map: writing 1 game objects...\n"
            "[writing] player\n");
  EXPECT_EQ(bytes(file->data(), file->data() + file->size()), handbuilt(false));
  bool saved = false;
  printed([&] { saved = mapfile_save(room, "maps/1/map9.map"); });
  EXPECT_TRUE(saved);
  EXPECT_EQ(testutil::read_bytes("maps/1/map9.map"), handbuilt(false));
}

TEST_F(MapTest, SaveThenLoadGivesTheSameRoom) {
  room({{4, 3}, {6, 5}, {2, 2}}, 1);
  for (size_t i = 0; i < here->p.size(); ++i)
    for (size_t n = 0; n < here->p[i]->m.size(); ++n) {
      here->p[i]->m[n]->tileset = static_cast<int>(n % 14);
      here->p[i]->m[n]->c = static_cast<int>(n * 7 + i) & 255;
    }
  auto sign = signloc::Create();
  sign->c = 40;
  sign->tileset = 2;
  sign->line1 = "LOCK";
  sign->line2 = std::string(300, 'q');  // longer than a record holds: 255 kept
  sign->line3 = "";
  here->p[1]->setcell(2, 3, sign);
  auto sw = switchloc::Create(0, 1);
  sw->c = 9;
  sw->toggle = 1;
  for (int k = 0; k < 3; ++k) {
    auto at = std::make_shared<position>();
    at->x = k;
    at->y = 4 - k;
    sw->addloc(at);
  }
  here->p[1]->setcell(5, 0, sw);
  here->warpcombo = 11;
  here->maptime = 600;
  here->sfx = 2;
  here->leeway = 4;
  here->mapx1 = 1, here->mapy1 = 2, here->mapx2 = 3, here->mapy2 = 4;
  map::platform_count = 3;
  for (int j = 0; j < 3; ++j) {
    map::platforms[j].x = j + 1;
    map::camera[j].y = 20 + j;
  }
  printed([] { gameobj::make("player", 64, 32, 0, 0); });
  auto gone = std::make_shared<gameobj>();  // marked for removal: not written
  gone->oparam1 = "enemy";
  gone->kill = 1;
  gol->add(gone);

  save();
  const bytes first = testutil::read_bytes("maps/1/map1.map");
  // Three planes: the room fields at 32..71, the objects' count and the sizes before.
  EXPECT_EQ(sPeekInt(*pf::bytebuffer::load("maps/1/map1.map", pf::MAX_MAP_BYTES), 4), 1);
  EXPECT_EQ(first[32], 1);   // game plane
  EXPECT_EQ(first[36], 11);  // warpcombo
  EXPECT_EQ(first[44], 3);   // points
  EXPECT_EQ(first[64], 3);   // mapx2
  EXPECT_EQ(first[68], 4);   // mapy2

  here = std::make_shared<map>();
  gameplane = 0;
  std::string out;
  out = printed([&] { EXPECT_TRUE(here->loadmap()); });
  EXPECT_NE(out.find("Header end offset: 72\n"), std::string::npos);
  EXPECT_EQ(MAPZ, 3);
  EXPECT_EQ(gameplane, 1);
  EXPECT_EQ(here->maptime, 600);
  EXPECT_EQ(here->sfx, 2);
  EXPECT_EQ(here->leeway, 4);
  auto* rsign = dynamic_cast<signloc*>(here->p[1]->cell(2, 3));
  ASSERT_NE(rsign, nullptr);
  EXPECT_EQ(rsign->line1, "LOCK");
  EXPECT_EQ(rsign->line2, std::string(255, 'q'));
  auto* rsw = dynamic_cast<switchloc*>(here->p[1]->cell(5, 0));
  ASSERT_NE(rsw, nullptr);
  EXPECT_EQ(rsw->toggle, 0);  // switches load off
  EXPECT_EQ(rsw->show, 1);
  EXPECT_EQ(rsw->hasloc(2, 2), 1);
  EXPECT_EQ(here->p[2]->cell(1, 1)->c, (3 * 7 + 2) & 255);
  EXPECT_EQ(map::camera[2].y, 22);
  EXPECT_EQ(gol->Count(), 1);
  EXPECT_EQ(answers::heroes[0]->x, 64);

  save();
  EXPECT_EQ(testutil::read_bytes("maps/1/map1.map"), first);

  // The smallest room: one plain 1 x 1 plane, nothing else.
  room({{1, 1}}, 0);
  gol = std::make_shared<gameobjlist>();
  map::platform_count = 0;
  save();
  EXPECT_EQ(testutil::read_bytes("maps/1/map1.map").size(), 1027u);
}

TEST_F(MapTest, RoomLargerThanTheFixedBufferIsSavedWhole) {
  room({{40, 40}}, 0);
  for (int c = 0; c < 40; ++c)
    for (int r = 0; r < 40; ++r) {
      auto sign = signloc::Create();
      sign->line1 = sign->line2 = sign->line3 =
          std::string(255, static_cast<char>('a' + (c + r) % 26));
      here->p[0]->setcell(c, r, sign);
    }
  here->p[0]->cell(39, 39)->addtext("last", 2);
  map::platform_count = 1;
  save();
  EXPECT_GT(testutil::read_bytes("maps/1/map1.map").size(), 1000000u);
  here = std::make_shared<map>();
  ASSERT_TRUE(load());
  EXPECT_EQ(here->p[0]->cell(39, 39)->read(2), "last");
  EXPECT_EQ(map::platform_count, 1);
}

TEST_F(MapTest, DamagedFilesAreRefusedAndChangeNothing) {
  const bytes good = handbuilt(true);
  struct damage {
    const char* name;
    std::function<void(bytes&)> apply;
    bool loads;
    bool played = false;                                    // loads also as a room to play in
    std::function<void(const std::string&)> put = nullptr;  // in place of the file
  } cases[] = {
      {"spare last byte missing", [](bytes& f) { f.resize(1228); }, true, true},
      // The editor opens these, but the game would strand the player in them.
      {"hero record of another type", [](bytes& f) { f[1146] = 'X'; }, true},
      {"hero record without a type name", [](bytes& f) { f[1145] = 0; }, true},
      {"hero record of the second hero", [](bytes& f) { put32(f, 1160, 1); }, true},
      {"truncated in the header", [](bytes& f) { f.resize(40); }, false},
      {"truncated at the body", [](bytes& f) { f.resize(1024); }, false},
      {"truncated inside a sign", [](bytes& f) { f.resize(1060); }, false},
      {"truncated inside the switch's links", [](bytes& f) { f.resize(1130); }, false},
      {"truncated inside an object", [](bytes& f) { f.resize(1160); }, false},
      {"truncated inside the points", [](bytes& f) { f.resize(1220); }, false},
      {"no planes", [](bytes& f) { put32(f, 0, 0); }, false},
      {"six planes", [](bytes& f) { put32(f, 0, 6); }, false},
      {"absurd plane size", [](bytes& f) { put32(f, 8, 0x7fffffff); }, false},
      {"plane of no columns", [](bytes& f) { put32(f, 8, 0); }, false},
      {"negative rows", [](bytes& f) { put32(f, 12, -2); }, false},
      {"planes larger than the file", [](bytes& f) { put32(f, 16, 1000), put32(f, 20, 400); },
       false},
      {"negative object count", [](bytes& f) { put32(f, 4, -1); }, false},
      {"more objects than records", [](bytes& f) { put32(f, 4, 3); }, false},
      {"41 path points", [](bytes& f) { put32(f, 36, 41); }, false},
      {"negative path points", [](bytes& f) { put32(f, 36, -1); }, false},
      {"game plane past the planes", [](bytes& f) { put32(f, 24, 2); }, false},
      {"negative game plane", [](bytes& f) { put32(f, 24, -1); }, false},
      {"unterminated sign line", [](bytes& f) { f[1033] = 'd'; }, false},
      {"unterminated type name", [](bytes& f) { f[1151] = 'X'; }, false},
      {"switch links past the end", [](bytes& f) { f[1125] = 200; }, false},
      // Damaged, not missing: no prompts.
      {"a folder in its place", nullptr, false, false,
       [](const std::string& p) { std::filesystem::create_directory(p); }},
      {"a named pipe in its place", nullptr, false, false,
       [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
      {"a huge sparse file in its place", nullptr, false, false,
       [](const std::string& p) { testutil::make_sparse(p, off_t{64} << 30); }},
  };
  // The room in place: a valid one from stage 1.
  testutil::write_bytes("maps/1/map1.map", good);
  ASSERT_TRUE(load());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.apply) {
      bytes f = good;
      c.apply(f);
      testutil::write_bytes("maps/1/map2.map", f);
    } else {
      std::filesystem::remove_all("maps/1/map2.map");
      c.put("maps/1/map2.map");
    }
    const testutil::pipe_watch watch("maps/1/map2.map");
    // A missing map would start the prompts and wait for answers.
    ASSERT_FALSE(mapfile_load(world, 2).missing());
    const auto planes = here->p;
    const auto objects = gol;
    const auto queue = grq;
    const int z = MAPZ, gp = gameplane, points = map::platform_count;
    const std::string refusal = mapfile_load_to_play(world, 2).refusal;
    if (c.played)
      EXPECT_EQ(refusal, "");
    else
      EXPECT_EQ(refusal.rfind("Map file maps/1/map2.map is damaged and was not loaded: ", 0), 0u)
          << refusal;
    stage = 2;
    testing::internal::CaptureStderr();
    const bool ok = load();
    const std::string err = testing::internal::GetCapturedStderr();
    stage = 1;
    EXPECT_FALSE(watch.waited());
    EXPECT_EQ(ok, c.loads);
    if (c.loads) {
      EXPECT_EQ(err, "");
      ASSERT_TRUE(load());  // back to the room of stage 1
      continue;
    }
    // One line naming the file and why.
    EXPECT_EQ(err.rfind("Map file maps/1/map2.map is damaged and was not loaded: ", 0), 0u) << err;
    EXPECT_EQ(err.find(".\n"), err.size() - 2) << err;
    EXPECT_EQ(here->p, planes);
    EXPECT_EQ(gol, objects);
    EXPECT_EQ(grq, queue);
    EXPECT_EQ(MAPZ, z);
    EXPECT_EQ(gameplane, gp);
    EXPECT_EQ(map::platform_count, points);
    EXPECT_EQ(here->maptime, 100);
  }
}

TEST_F(MapTest, MissingFileAsksForTheShapeUntilTheAnswersMakeSense) {
  // Each question is asked again after an answer it cannot use.
  here->warpcombo = 5;
  gameplane = 4;
  splane = 3;
  map::platform_count = 7;
  make_colours();
  std::string out;
  const int status = pf::seam::run([&] {
    open_display();
    answer_prompts({"0", "6", "three", "2", "0", "4", "-3", "3", "600000", "2", "1"});
    out = printed([&] { EXPECT_TRUE(here->loadmap()); });
  });
  EXPECT_EQ(status, 0);

  // Only the answers are printed; the questions are on the screen.
  EXPECT_EQ(out.find("maps/1/map1.map\n0\n6\nthree\n2\n0\n4\n-3\n3\n600000\n2\n1\n"), 0u) << out;
  EXPECT_EQ(MAPZ, 2);
  ASSERT_EQ(here->p.size(), 2u);
  EXPECT_EQ(here->p[0]->xsize, 4);
  EXPECT_EQ(here->p[1]->xsize, 3);
  EXPECT_EQ(here->p[0]->ysize, 2);
  EXPECT_EQ(here->p[1]->ysize, 1);
  // The header fields stay; the planes the objects and switches use are kept
  // inside the new room.
  EXPECT_EQ(here->warpcombo, 5);
  EXPECT_EQ(gameplane, 1);
  EXPECT_EQ(splane, 1);
  EXPECT_EQ(here->backup->xsize, 3);
  EXPECT_EQ(map::platform_count, 0);
  EXPECT_EQ(map::platforms[5].x, 5);
  EXPECT_EQ(map::platforms[5].y, 10);
}

TEST_F(MapTest, FailedWriteIsFatalAndKeepsTheOldFile) {
  room({{60, 60}}, 0);  // more than 4 KiB
  const bytes old(100, 7);
  testutil::write_bytes("maps/1/map1.map", old);
  const testutil::run_result r = testutil::run_with_file_limit(4096, [] { here->savemap(); });

  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Couldn't write the map!\n");
  EXPECT_EQ(testutil::read_bytes("maps/1/map1.map"), old);
}

// ---- the room drawing ----

class RoomDrawing : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    open_display();
    for (auto& t : tset) t->image = sheet(50);
    vGW = 640, vGH = 480, hGW = 320, hGH = 240;
  }
  void TearDown() override {
    pf::set_scale(1, 1);
    pf::set_alpha(1);
    MapTest::TearDown();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      pf::cls();
      here->draw(1, 0);
    }
  }
  void settile(int i, int c, int r, int tile) { here->p[i]->cell(c, r)->c = tile; }
  static std::array<int, 3> tilecolour(int tile) { return {tile, 50, 200}; }
};

TEST_F(RoomDrawing, BackgroundAndPlanesWithParallax) {
  // The switch plane is twice the size of the back plane: with the camera
  // three quarters across, the back plane's column 15 and the front plane's
  // column 30 both lie at the centre.
  room({{20, 10}, {40, 20}}, 1);
  screenoffset = 320;
  screenyoffset = 0;
  settile(0, 15, 5, 17);   // back plane, at (0, 0) on screen
  settile(1, 29, 10, 33);  // front plane, one cell left of the centre
  settile(0, 14, 5, 99);   // behind the front plane's tile
  bg1 = solid(2, 2, 1, 10, 220, 30);
  bg1->mid_handle();
  frames(1);
  EXPECT_EQ(pixel(330, 250), tilecolour(17));
  EXPECT_EQ(pixel(300, 250), tilecolour(33));
  EXPECT_EQ(pixel(314, 236),
            (std::array<int, 3>{10, 220, 30}));  // the background, 16 x 16 at the centre
  EXPECT_EQ(pixel(360, 250), (std::array<int, 3>{0, 0, 0}));
}

// The room's objects stand in front of the game plane's tiles and behind
// the planes after it.
TEST_F(RoomDrawing, ObjectsAreDrawnOverTheGamePlaneAndUnderTheFrontPlane) {
  room({{20, 20}, {20, 20}, {20, 20}}, 1);
  settile(1, 10, 10, 60);  // the game plane, at the screen centre
  settile(2, 11, 10, 61);  // the front plane, one cell to the right
  auto object = std::make_shared<graph>();
  object->image = solid(16, 8, 1, 250, 120, 10);  // over both cells
  object->sx = object->sy = 4;
  grq->add(object);
  frames(1);
  EXPECT_EQ(pixel(324, 244), (std::array<int, 3>{250, 120, 10}));
  EXPECT_EQ(pixel(356, 244), tilecolour(61));
}

TEST_F(RoomDrawing, TouchedSwitchFlipsAndAnimatesItsLinkedBlock) {
  room({{20, 20}, {20, 20}}, 1);
  tileset& t = *tset[0];
  t.anim[5] = 6;    // the switch's own tile
  t.anim[20] = 22;  // the linked anchor: 20 -> 22 -> 24
  t.anim[22] = 24;
  t.props[tileset::AUTOANIMATE][22] = 4;  // a 2 x 2 block
  auto sw = switchloc::Create(1, 0);
  sw->c = 5;
  auto link = std::make_shared<position>();
  link->x = 2;
  link->y = 2;
  sw->addloc(link);
  here->p[1]->setcell(10, 10, sw);  // drawn at the screen centre
  settile(1, 2, 2, 20);
  settile(1, 3, 2, 30);
  settile(1, 2, 3, 40);
  settile(1, 3, 3, 50);
  // The hero stands on the switch's top-left corner.
  auto hero = std::make_shared<gameobj>();
  hero->aimage = solid(8, 8, 1, 255, 255, 255);
  hero->sx = hero->sy = 1;
  answers::heroes[0] = hero;

  frames(1);  // touched: the switch and its link take one step at once
  EXPECT_EQ(sw->toggle, 1);
  EXPECT_EQ(sw->c, 6);
  EXPECT_EQ(here->p[1]->cell(2, 2)->c, 22);
  EXPECT_EQ(map::followsx, 10);
  EXPECT_EQ(map::followsy, 10);

  frames(5);  // the first tick: one block step of 2 x 2, then nothing animates on
  EXPECT_EQ(here->p[1]->cell(2, 2)->c, 24);
  EXPECT_EQ(here->p[1]->cell(3, 2)->c, 32);
  EXPECT_EQ(here->p[1]->cell(2, 3)->c, 42);
  EXPECT_EQ(here->p[1]->cell(3, 3)->c, 52);
  EXPECT_EQ(map::followsx, 0);
  EXPECT_EQ(map::followsy, 0);
  EXPECT_EQ(sw->toggle, 1);  // a one-time switch stays on under the hero
  EXPECT_EQ(pixel(324, 244), tilecolour(6));
}

TEST_F(RoomDrawing, BlocksPastThePlaneAreClippedAndTilesStayInOneByte) {
  room({{3, 3}, {3, 3}}, 1);
  tileset& t = *tset[0];
  t.anim[250] = 4;                         // a step of -246
  t.props[tileset::AUTOANIMATE][250] = 9;  // 3 x 3 from the last cell
  t.anim[200] = 210;
  t.props[tileset::AUTOANIMATE][200] = 4;
  plane& pl = *here->p[1];
  pl.cell(2, 2)->c = 250;
  here->animtiles(pl, 2, 2);
  EXPECT_EQ(pl.cell(2, 2)->c, 4);
  EXPECT_EQ(pl.cell(1, 1)->c, 0);  // nothing before the anchor moves
  pl.cell(1, 1)->c = 200;
  pl.cell(2, 2)->c = 250;
  here->animtiles(pl, 1, 1);
  EXPECT_EQ(pl.cell(2, 2)->c, 4);  // 250 + 10, kept to a byte
  EXPECT_EQ(pl.cell(2, 1)->c, 10);
  here->animtiles(pl, 7, 7);  // an anchor outside the plane does nothing
}

TEST_F(RoomDrawing, FollowedSwitchOutsideTheNewPlaneIsCleared) {
  room({{10, 10}, {10, 10}}, 1);
  struct {
    int x, y;
    bool kept;
  } cases[] = {
      {50, 3, false}, {3, 10, false}, {5, 5, true}};  // (5, 5) is a plain cell: nothing to do
  for (const auto& c : cases) {
    map::followsx = c.x;
    map::followsy = c.y;
    here->maptimer = 0;
    frames(6);
    EXPECT_EQ(map::followsx, c.kept ? c.x : 0);
    EXPECT_EQ(map::followsy, c.kept ? c.y : 0);
  }
}

TEST_F(RoomDrawing, DarkRoomsAreVeiledUnlessTheFlashlightIsCarried) {
  room({{20, 20}, {20, 20}}, 1);
  settile(1, 10, 10, 120);
  here->sfx = 2;
  struct {
    int room;
    bool flashlight, veiled;
  } cases[] = {{21, false, true}, {21, true, false}, {20, false, false}};
  for (const auto& c : cases) {
    stage = c.room;
    answers::items.clear();
    if (c.flashlight) answers::items.insert(ITEM_FLASHLIGHT);
    frames(1);
    const auto px = pixel(324, 244);
    if (c.veiled)
      EXPECT_LT(px[0], 40) << c.room;
    else
      EXPECT_EQ(px, tilecolour(120)) << c.room;
  }
}

// Tiles under solid tiles of later planes are left undrawn; the frame is
// the same as with every tile drawn (a watching hook has them all drawn):
// planes of three sizes, so their cells sit at different fractions of a
// pixel, solid and see-through tiles in front, the camera at whole and
// fractional places.
TEST_F(RoomDrawing, TilesHiddenByLaterPlanesLeaveTheSameFrame) {
  room({{20, 10}, {40, 20}, {30, 16}}, 1);
  bytes clear(128 * 128 * 4);
  for (size_t i = 0; i < clear.size(); i += 4) {
    const size_t x = i / 4 % 128, y = i / 4 / 128;
    clear[i] = static_cast<unsigned char>(x * 2), clear[i + 1] = 90, clear[i + 2] = 30;
    clear[i + 3] = static_cast<unsigned char>((x + y) % 3 == 0 ? 0 : (x * 7 + y) % 2 ? 255 : 128);
  }
  tset[1]->image = pf::imagestrip::from_rgba(clear.data(), 128, 128, 8, 8, 256);
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < planexsize[i]; ++c)
      for (int r = 0; r < planeysize[i]; ++r) {
        maploc& cell = *here->p[i]->cell(c, r);
        const int at = c * 7 + r * 3 + i;
        cell.c = i == 0 || at % 4 != 0 ? 1 + at % 200 : 0;
        cell.tileset = i > 0 && at % 5 == 0 ? 1 : 0;
      }
  for (const auto& [x, y] :
       std::vector<std::pair<float, float>>{{320, 0}, {101.25f, 13.5f}, {-77.7f, 40.3f}}) {
    SCOPED_TRACE(testing::Message() << "camera at " << x << ", " << y);
    screenoffset = x;
    screenyoffset = y;
    auto frame = [&] {
      pf::cls();
      here->draw(0, 0);
      bytes screen(640 * 480 * 4);
      pf::read_pixels(0, 0, 640, 480, screen.data());
      return screen;
    };
    const bytes culled = frame();
    pf::seam::set_draw_hook([](const pf::seam::draw_call&) { return false; });
    const bytes whole = frame();
    pf::seam::set_draw_hook(nullptr);
    EXPECT_TRUE(culled == whole);
  }
}

TEST_F(RoomDrawing, StampPreviewReplacesTheTilesUnderIt) {
  room({{20, 20}, {20, 20}}, 1);
  settile(1, 10, 10, 70);
  settile(1, 11, 10, 71);
  settile(1, 12, 10, 72);
  editor_view& ed = answers::make_editor();
  ed.posx = 10;
  ed.posy = 10;
  auto stamp = std::make_shared<macro>();
  stamp->number = 3;
  stamp->p = std::make_shared<plane>();
  stamp->p->resize(2, 1);
  stamp->p->cell(0, 0)->c = 80;
  stamp->p->cell(1, 0)->c = 0;  // an empty stamp cell hides the tile under it
  answers::stamps.add_last(stamp);
  ed.smacro = 3;
  edit = 1;
  frames(1);
  EXPECT_EQ(pixel(324, 244), tilecolour(80));
  EXPECT_EQ(pixel(356, 244), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(pixel(388, 244), tilecolour(72));
  edit = 0;
}

}  // namespace
