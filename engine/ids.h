// The numbers the game's tables and files are indexed by, named once: the
// controls, the editor's modes, the object states the engine acts on, the
// sound effects of fx, the item numbers and the scenes with their story
// flags. The values are fixed: maps, saves and the sound files carry them.
// The states each object type gives itself are in gameplay/ids.h.
#pragma once

// The six logical controls of a hero (avatar::pressing, avatar::pressed),
// also the index into a row of controlset. The four directions come first,
// then the two actions, which a pad gives as its buttons 0 and 1.
constexpr int CTRL_LEFT = 0;
constexpr int CTRL_RIGHT = 1;
constexpr int CTRL_UP = 2;
constexpr int CTRL_DOWN = 3;
constexpr int CTRL_A = 4;  // action A: accept, pick up, talk
constexpr int CTRL_B = 5;  // action B: back
constexpr int CONTROLS = 6;

// The button prompts of the keyboard strip (animbutton, clickbox): prompt p
// shows frames 2p and 2p + 1 and waits for its control.
constexpr int PROMPT_A = 0;
constexpr int PROMPT_B = 1;
constexpr int PROMPT_UP = 2;
constexpr int PROMPT_DOWN = 3;
constexpr int PROMPT_LEFT = 4;
constexpr int PROMPT_RIGHT = 5;
// The control of the first hero that each prompt waits for.
inline constexpr int PROMPT_CONTROL[] = {CTRL_A, CTRL_B, CTRL_UP, CTRL_DOWN, CTRL_LEFT, CTRL_RIGHT};

// The editor's modes, the value of edit: play, then the four modes that M
// steps through while the editor runs (the editor opens in the map mode).
enum editor_mode : int {
  EDIT_OFF = 0,       // play: the room's objects think and are drawn
  EDIT_MAP = 1,       // tiles and stamps
  EDIT_OBJECTS = 2,   // the room's objects, drawn only in this mode of the editor
  EDIT_SWITCHES = 3,  // switches and the cells they animate
  EDIT_PATH = 4,      // path and camera points, whose numbers the room drawing shows
};
constexpr int EDIT_MODES = 4;

// Object states (mstate) with a meaning for every sprite; each object type
// counts its own states from 0.
constexpr int MSTATE_DORMANT = 253;  // not drawn
constexpr int MSTATE_HIDDEN = 255;   // not drawn, and frozen while no modal screen runs

// The numbered sound effects: the index into fx and the n of "sounds/!fx<n>".
// The fog ambience "!fx1" is fogsound, not an entry of fx.
// Sounds of the rooms, on ambient2:
constexpr int FX_WATER_DRIP = 2;
constexpr int FX_FLOOR_CREAK = 3;
constexpr int FX_DISTANT_MOAN = 4;
constexpr int FX_WIND_GUST = 5;
constexpr int FX_DISTANT_BELL = 6;
constexpr int FX_PIPE_CLANK = 7;
constexpr int FX_DISTANT_THUNDER = 8;
constexpr int FX_CHAIN_RATTLE = 9;
constexpr int FX_NIGHT_BIRD = 10;
constexpr int FX_WIND_CHIMES = 11;
// Music, looping on musicchannel:
constexpr int FX_ROOM_MUSIC = 12;  // the fog rooms 6 to 9 until the God's scene
constexpr int FX_UNDERPASS_MUSIC = 13;
constexpr int FX_MAIN_MUSIC = 14;        // the first room, and after each dance
constexpr int FX_DANCE_MUSIC = 15;       // the Devil's and the Preacher's dances
constexpr int FX_LAST_DANCE_MUSIC = 16;  // the God's dance and the walk into the dark
constexpr int FX_TITLE_MUSIC = 17;
constexpr int FX_RADIO_STATIC =
    18;  // looping on radiochannel, whose volume follows the nearest enemy
// A struck enemy plays one of its three recoil sounds, from the first one on.
constexpr int FX_PATIENT_RECOIL = 19;  // a fight theme, looping on musicchannel
constexpr int FX_PATIENT_GRUNT = 20;
constexpr int FX_PATIENT_YELP = 21;
constexpr int FX_PATIENT_ATTACK = 22;
constexpr int FX_PATIENT_GURGLE = 23;  // a lying patient starts to crawl
constexpr int FX_PATIENT_CRAWL = 24;
constexpr int FX_SWING_WHOOSH = 25;
constexpr int FX_HEAVY_DOOR = 26;  // into or out of room 9
constexpr int FX_FOOTSTEP_LEFT = 27;
constexpr int FX_FOOTSTEP_RIGHT = 28;
constexpr int FX_HEARTBEAT_LUB = 29;  // the HUD heart's beats, alternately
constexpr int FX_HEARTBEAT_DUB = 30;
constexpr int FX_PATIENT_DEATH = 31;
constexpr int FX_CHAPEL_MUSIC = 32;  // looping on musicchannel
constexpr int FX_GAME_START = 33;    // the title screen's choice is taken
constexpr int FX_MAP_OPEN = 34;
constexpr int FX_PICKUP = 35;
constexpr int FX_MENU_ACCEPT = 36;
constexpr int FX_MENU_MOVE = 37;
constexpr int FX_MENU_BACK = 38;
constexpr int FX_SAVE_CHIME = 39;
constexpr int FX_LOCKED_RATTLE = 40;
constexpr int FX_DOOR_CREAK = 41;
constexpr int FX_MANNEQUIN_RECOIL = 42;  // a knock
constexpr int FX_MANNEQUIN_CRACK = 43;
constexpr int FX_MANNEQUIN_CREAK = 44;
constexpr int FX_MANNEQUIN_DEATH = 45;
constexpr int FX_MANNEQUIN_ATTACK = 46;
constexpr int FX_DRINK = 47;
constexpr int FX_TORCH_CLICK = 48;
constexpr int FX_PAGE_TURN = 49;
constexpr int FX_STINGER = 50;
constexpr int FX_FIRST = FX_WATER_DRIP;
constexpr int FX_LAST = FX_STINGER;

// Item numbers: the index into item_template, the subtype of a map's "item"
// record, an inventory entry's i, a signpost's item lock and the save file's.
constexpr int ITEM_HEALTH_DRINK = 0;
constexpr int ITEM_FIRST_AID = 1;
constexpr int ITEM_PLANK = 2;
constexpr int ITEM_HANDGUN = 3;
constexpr int ITEM_BULLETS = 4;
constexpr int ITEM_BOOTS = 5;     // carried from the start
constexpr int ITEM_LEATHERS = 6;  // carried from the start
constexpr int ITEM_RADIO = 7;
constexpr int ITEM_FLASHLIGHT = 8;  // without it a dark room is nearly black
constexpr int ITEM_APARTMENT_KEY = 9;
constexpr int ITEM_SNAKE_COIN = 10;
constexpr int ITEM_OLD_MAN_COIN = 11;
constexpr int ITEM_PRISONER_COIN = 12;
constexpr int ITEMS = 13;

// Scenes (do_cutscene) and their story flags: cutscene[n] is 0 until scene n
// has played and 1 after; some flags then count a character's progress on.
constexpr int SCENE_OPENING = 0;
constexpr int SCENE_PREACHER = 1;  // then his errand: 2 shoes given, 3 leathers given, 4 done
constexpr int SCENE_GOD = 3;       // the enemies wake; then 2 the God has talked
constexpr int SCENE_ANGEL = 4;     // then 2 she has promised to wait
constexpr int SCENE_DEVIL = 5;     // the first dance; then 2 and 3 the corpse's thoughts
constexpr int SCENE_ENDING = 100;  // never returns, so its flag is never set
constexpr int STORY_FLAGS = 128;   // entries of cutscene
