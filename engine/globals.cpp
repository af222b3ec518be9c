#include "engine/globals.h"

#include "engine/map.h"
#include "engine/text.h"

int debug = PELLOQUIN_DEBUG_LEVEL;

int STAGES = 256;
int STAGEOBJS = 8;
int MAPZ = 3;

int stage = 1;
int world = 1;
int area = 1;
int gameplane = 1;
int splane = 1;

float s = 1.0f;
float ns = 1.0f;
int screenoffset = 0;
int screenyoffset = 0;

int edit = 0;
int screenchange = 0;
int nextgobj = 1;
int PLAYERS = 0;
int jwait = 0;

float gamevolume = 1.0f;

int vGW = 0, vGH = 0;
int hGW = 0, hGH = 0;

std::vector<int> planexsize, planeysize;
std::vector<std::shared_ptr<tileset>> tset;
std::vector<int> animtilex, animtiley;
std::vector<std::shared_ptr<sfx>> fx;

std::shared_ptr<colour> RED, YELLOW, GREEN, BLUE, ORANGE, PURPLE, PINK, WHITE, CYAN, BROWN, BLACK,
    GREY, NIGHTMIDSHADE;

std::shared_ptr<pf::imagestrip> my_font, my_kb, my_grain, light;
std::shared_ptr<pf::imagestrip> bg1;

std::shared_ptr<pf::rasterfont> HUGE, BIG, MED;

std::shared_ptr<pf::audiochannel> musicchannel, radiochannel, heartchannel, ambient1, ambient2,
    baddiechannel, foleychannel;
std::array<std::shared_ptr<pf::audiochannel>, 2> pchannel;
std::shared_ptr<sfx> fogsound;

std::shared_ptr<map> here;
std::shared_ptr<graphq> grq;
std::shared_ptr<gameobjlist> gol;

// The values of the definitions above.
void reset_globals() {
  debug = PELLOQUIN_DEBUG_LEVEL;
  STAGES = 256;
  STAGEOBJS = 8;
  MAPZ = 3;
  stage = world = area = 1;
  gameplane = splane = 1;
  s = ns = 1.0f;
  screenoffset = screenyoffset = 0;
  edit = screenchange = 0;
  nextgobj = 1;
  PLAYERS = jwait = 0;
  gamevolume = 1.0f;
  vGW = vGH = hGW = hGH = 0;
  planexsize.clear();
  planeysize.clear();
  tset.clear();
  animtilex.clear();
  animtiley.clear();
  fx.clear();
  for (auto* c : {&RED, &YELLOW, &GREEN, &BLUE, &ORANGE, &PURPLE, &PINK, &WHITE, &CYAN, &BROWN,
                  &BLACK, &GREY, &NIGHTMIDSHADE})
    c->reset();
  for (auto* p : {&my_font, &my_kb, &my_grain, &light, &bg1}) p->reset();
  HUGE = BIG = MED = nullptr;
  for (auto* c : {&musicchannel, &radiochannel, &heartchannel, &ambient1, &ambient2, &baddiechannel,
                  &foleychannel})
    c->reset();
  pchannel = {};
  fogsound.reset();
  here.reset();
  grq.reset();
  gol.reset();
  map::platform_count = 0;
  map::followsx = map::followsy = 0;
  set_clickbox_hook(nullptr);
}
