/*
 * Gives every engine-wide name in engine/globals.h its storage as a reference to one field of the
 * single engine_state object, so writing `stage` or `here` writes that object's field. The
 * gameplay and editor code and gameobj's room-state arrays reach the state only through these
 * names. reset_globals puts every field back to its starting value in one assignment.
 */
#include "engine/state.h"

// Each reference below is bound once to a field of this object and stays bound, so a name and its
// field are always the same storage.
engine_globals engine_state;

int& debug = engine_state.debug;

// These sizes can change after gameobj::makestate has sized the room-state arrays, which is why
// gameobj::state checks rows x cols against the array's length.
int& STAGES = engine_state.STAGES;
int& STAGEOBJS = engine_state.STAGEOBJS;
int& MAPZ = engine_state.MAPZ;

int& stage = engine_state.stage;
int& world = engine_state.world;
int& area = engine_state.area;
int& gameplane = engine_state.gameplane;
int& splane = engine_state.splane;

float& s = engine_state.s;
float& ns = engine_state.ns;
int& screenoffset = engine_state.screenoffset;
int& screenyoffset = engine_state.screenyoffset;

int& edit = engine_state.edit;
int& screenchange = engine_state.screenchange;
int& nextgobj = engine_state.nextgobj;
int& PLAYERS = engine_state.PLAYERS;
int& jwait = engine_state.jwait;

float& gamevolume = engine_state.gamevolume;

int& vGW = engine_state.vGW;
int& vGH = engine_state.vGH;
int& hGW = engine_state.hGW;
int& hGH = engine_state.hGH;

std::vector<int>& planexsize = engine_state.planexsize;
std::vector<int>& planeysize = engine_state.planeysize;
std::vector<std::shared_ptr<tileset>>& tset = engine_state.tset;
std::vector<int>& animtilex = engine_state.animtilex;
std::vector<int>& animtiley = engine_state.animtiley;
std::vector<std::shared_ptr<sfx>>& fx = engine_state.fx;

std::shared_ptr<colour>& RED = engine_state.RED;
std::shared_ptr<colour>& YELLOW = engine_state.YELLOW;
std::shared_ptr<colour>& GREEN = engine_state.GREEN;
std::shared_ptr<colour>& BLUE = engine_state.BLUE;
std::shared_ptr<colour>& ORANGE = engine_state.ORANGE;
std::shared_ptr<colour>& PURPLE = engine_state.PURPLE;
std::shared_ptr<colour>& PINK = engine_state.PINK;
std::shared_ptr<colour>& WHITE = engine_state.WHITE;
std::shared_ptr<colour>& CYAN = engine_state.CYAN;
std::shared_ptr<colour>& BROWN = engine_state.BROWN;
std::shared_ptr<colour>& BLACK = engine_state.BLACK;
std::shared_ptr<colour>& GREY = engine_state.GREY;
std::shared_ptr<colour>& NIGHTMIDSHADE = engine_state.NIGHTMIDSHADE;

std::shared_ptr<pf::imagestrip>& my_font = engine_state.my_font;
std::shared_ptr<pf::imagestrip>& my_kb = engine_state.my_kb;
std::shared_ptr<pf::imagestrip>& my_grain = engine_state.my_grain;
std::shared_ptr<pf::imagestrip>& light = engine_state.light;
std::shared_ptr<pf::imagestrip>& bg1 = engine_state.bg1;

std::shared_ptr<pf::rasterfont>& HUGE = engine_state.HUGE;
std::shared_ptr<pf::rasterfont>& BIG = engine_state.BIG;
std::shared_ptr<pf::rasterfont>& MED = engine_state.MED;

std::shared_ptr<pf::audiochannel>& musicchannel = engine_state.musicchannel;
std::shared_ptr<pf::audiochannel>& radiochannel = engine_state.radiochannel;
std::shared_ptr<pf::audiochannel>& heartchannel = engine_state.heartchannel;
std::shared_ptr<pf::audiochannel>& ambient1 = engine_state.ambient1;
std::shared_ptr<pf::audiochannel>& ambient2 = engine_state.ambient2;
std::shared_ptr<pf::audiochannel>& baddiechannel = engine_state.baddiechannel;
std::shared_ptr<pf::audiochannel>& foleychannel = engine_state.foleychannel;
std::array<std::shared_ptr<pf::audiochannel>, 2>& pchannel = engine_state.pchannel;
std::shared_ptr<sfx>& fogsound = engine_state.fogsound;

// grq and gol may be null: gameobj::make creates grq when it is missing, and the editor tests gol
// before using it.
std::shared_ptr<map>& here = engine_state.here;
std::shared_ptr<graphq>& grq = engine_state.grq;
std::shared_ptr<gameobjlist>& gol = engine_state.gol;

// Assigns a fresh engine_globals to the object itself, so every name above sees the defaults and
// this object's hold on the room, lists, fonts and channels is released.
void reset_globals() { engine_state = {}; }
