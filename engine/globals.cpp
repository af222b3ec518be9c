#include "engine/globals.h"

int debug = PELLOQUIN_DEBUG_LEVEL;

int TILESIZE = 32;
int HALFTILESIZE = 16;
int TILES = 256;
int TILESETS = 14;
int SPROPS = 5;
int WORLDS = 32;
int MAXAREAS = 8;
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
