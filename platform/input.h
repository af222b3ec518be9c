// Keyboard, joysticks and mouse, polled. Keys are named by Windows
// virtual-key codes. Every query first takes in pending system events.
#pragma once

#include <string>

namespace pf {

// clang-format off
enum : int {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_CLEAR = 12, KEY_RETURN = 13, KEY_ENTER = 13,
  KEY_PAUSE = 19, KEY_CAPSLOCK = 20, KEY_ESCAPE = 27, KEY_SPACE = 32,
  KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35, KEY_HOME = 36,
  KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40,
  KEY_PRINTSCREEN = 44, KEY_INSERT = 45, KEY_DELETE = 46,
  KEY_0 = 48, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
  KEY_A = 65, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L,
  KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X,
  KEY_Y, KEY_Z,
  KEY_LSYS = 91, KEY_RSYS = 92, KEY_MENU = 93,
  KEY_NUM0 = 96, KEY_NUM1, KEY_NUM2, KEY_NUM3, KEY_NUM4, KEY_NUM5, KEY_NUM6, KEY_NUM7,
  KEY_NUM8, KEY_NUM9,
  KEY_NUMMULTIPLY = 106, KEY_NUMADD = 107, KEY_NUMSUBTRACT = 109, KEY_NUMDECIMAL = 110,
  KEY_NUMDIVIDE = 111,
  KEY_F1 = 112, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
  KEY_F11, KEY_F12,
  KEY_NUMLOCK = 144, KEY_SCROLLLOCK = 145,
  KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163,
  KEY_LALT = 164, KEY_RALT = 165,
  KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189,
  KEY_PERIOD = 190, KEY_SLASH = 191, KEY_TILDE = 192,
  KEY_OPENBRACKET = 219, KEY_BACKSLASH = 220, KEY_CLOSEBRACKET = 221, KEY_QUOTES = 222,
};
// clang-format on
constexpr int KEY_CODES = 256;

// Takes in pending system events (every query below does this first).
void poll_system();

bool key_down(int vk);
// Presses since the previous key_hit of this key; the query resets the count.
// Auto-repeat does not count.
int key_hit(int vk);
// Next typed character (its code), 0 when none is queued.
int get_char();
// Clears the typed-character queue and every key's state: a key held through
// a flush reads as up until it is pressed again.
void flush_keys();

// Counted when asked; the game counts once at start-up.
int joy_count();
double joy_x(int port = 0);  // -1..+1
double joy_y(int port = 0);
bool joy_down(int button, int port = 0);
int joy_hit(int button, int port = 0);

// Mouse position in back-buffer pixels; buttons 1 left, 2 right, 3 middle.
int mouse_x();
int mouse_y();
int mouse_z();  // running count of wheel steps
bool mouse_down(int button);
int mouse_hit(int button);
// How window pixels map to back-buffer pixels when the display scales the
// picture: back = (window - offset) / scale. Identity until set.
void set_mouse_mapping(double scale_x, double scale_y, double offset_x, double offset_y);

// Scripted input for the test seam: these feed the same state as real events.
namespace inject {
void key(int vk, bool down);
void text(const std::string& chars);
void joystick_count(int n);
void joy_axis(int port, double x, double y);
void joy_button(int port, int button, bool down);
void mouse_move(int x, int y);
void mouse_button(int button, bool down);
void mouse_wheel(int steps);
void reset();  // everything up, no joysticks, empty queue
}  // namespace inject

void open_input();  // joysticks subsystem; called by graphics()
void close_input();

}  // namespace pf
