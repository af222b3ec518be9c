// Keyboard, joysticks and mouse. SDL events are turned into the state the
// game polls: held flags, hit counts and the typed-character queue. Scripted
// input (pf::inject) goes through the same handlers, so the test seam sees
// exactly what real events would produce.
#include "platform/input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/system.h"

namespace pf {

namespace {

// Buttons numbered 32 or higher are dropped by joy_button_event, and joy_down and joy_hit read
// them as up and zero.
constexpr int JOY_BUTTONS = 32;
// Index 0 is never used: SDL buttons other than left, right and middle map to 0, and
// mouse_button_event rejects that.
constexpr int MOUSE_BUTTONS = 4;  // 1 left, 2 right, 3 middle

// State of one joystick. The stick and the hat are kept apart and only added together in joy_x and
// joy_y.
struct joyport {
  SDL_Joystick* dev = nullptr;  // null for a scripted joystick
  // Stays -1 on a scripted port; port_of skips ports without a device, so SDL events never reach
  // one.
  SDL_JoystickID id = -1;
  double axis_x = 0, axis_y = 0;
  // Each is -1, 0 or +1.
  int hat_x = 0, hat_y = 0;
  bool down[JOY_BUTTONS] = {};
  // Presses since the last joy_hit of that button.
  int hits[JOY_BUTTONS] = {};
};

// Both key arrays are indexed by virtual-key code; index 0 stays unused because key_event rejects
// codes of 0 or less.
bool key_held[KEY_CODES];
int key_hits[KEY_CODES];
// Character codes from text events, plus Backspace and Return presses, oldest first; get_char
// drains it, and flush_keys and inject::reset empty it.
std::deque<int> typed;

// The vector index is the port number, so a removed device shifts every later port down by one.
std::vector<joyport> ports;

// mx and my are in back-buffer pixels; mz is a running total that only inject::reset sets back to
// 0.
int mx = 0, my = 0, mz = 0;
bool mouse_held[MOUSE_BUTTONS];
int mouse_hits[MOUSE_BUTTONS];
double map_sx = 1, map_sy = 1, map_ox = 0, map_oy = 0;

bool sdl_input = false;  // open_input took the real devices
// The code each physical key was given when it went down, so its release
// reaches the same code even if the layout changed meanwhile.
int vk_of_scancode[SDL_NUM_SCANCODES];

// ---- the handlers shared by events and scripted input ----

void key_event(int vk, bool down, bool repeat) {
  // vk_of_key returns 0 for unmapped keys, so such keys leave no trace in any state.
  if (vk <= 0 || vk >= KEY_CODES) return;
  // Backspace and Return reach the text prompt as characters, repeating
  // like typed letters do.
  if (down && (vk == KEY_BACKSPACE || vk == KEY_RETURN)) typed.push_back(vk);
  // A repeat neither counts as a press nor revives a key that a flush
  // released: only a new press does.
  if (repeat) return;
  // The count rises on every down event, even for a key already held; a scripted press sent twice
  // counts twice.
  if (down) ++key_hits[vk];
  key_held[vk] = down;
}

// Example: "é" arrives as 0xC3 0xA9. 0xC3 & 0x1F = 3 with one byte to follow, and (3 << 6) | (0xA9
// & 0x3F) = 192 + 41 = 233 is queued.
void text_event(const char* s) {
  // UTF-8 to character codes.
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p) {
    int c = *p++, extra = 0;
    if (c >= 0xF0)
      c &= 0x07, extra = 3;
    else if (c >= 0xE0)
      c &= 0x0F, extra = 2;
    else if (c >= 0xC0)
      c &= 0x1F, extra = 1;
    else if (c >= 0x80)
      continue;  // stray continuation byte
    // Stops at the first byte that is not a continuation, without consuming it, so that byte is
    // read as the start of the next character.
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra) c = (c << 6) | (*p++ & 0x3F);
    // A sequence cut short leaves extra above 0 and is dropped rather than queued half-built.
    if (extra == 0) typed.push_back(c);
  }
}

void mouse_button_event(int button, bool down) {
  if (button < 1 || button >= MOUSE_BUTTONS) return;
  if (down) ++mouse_hits[button];
  mouse_held[button] = down;
}

void joy_button_event(joyport& j, int button, bool down) {
  if (button < 0 || button >= JOY_BUTTONS) return;
  if (down) ++j.hits[button];
  j.down[button] = down;
}

// Also caps the sum of stick and hat: a stick at 0.8 plus a hat at +1 gives 1.8, which reads as 1.
double clamp_unit(double v) { return std::clamp(v, -1.0, 1.0); }

// Null for a port number out of range; every caller then answers 0 or false.
joyport* port_at(int port) {
  if (port < 0 || port >= static_cast<int>(ports.size())) return nullptr;
  return &ports[static_cast<size_t>(port)];
}

// Only ports with a real device match, so an id reused by SDL can never hit a scripted port.
joyport* port_of(SDL_JoystickID id) {
  for (auto& j : ports)
    if (j.dev && j.id == id) return &j;
  return nullptr;
}

// Example: with scale 2 and offset 80, window x 280 gives (280 - 80) / 2 = 100. The cast truncates
// toward zero, so window x 79 also gives 0.
void set_mouse_from_window(int wx, int wy) {
  mx = static_cast<int>((wx - map_ox) / map_sx);
  my = static_cast<int>((wy - map_oy) / map_sy);
}

// ---- SDL to Windows virtual-key codes ----

int vk_of_scancode_table(SDL_Scancode sc) {
  // Relies on SDL numbering letters, digits 1 to 9, F keys and keypad digits as contiguous runs;
  // digit 0 follows 9 in SDL, so it has its own case.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return KEY_A + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return KEY_1 + (sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KEY_F1 + (sc - SDL_SCANCODE_F1);
  // Continues the F-key run just past KEY_F12 (123).
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return KEY_NUM1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_0: return KEY_0;
    case SDL_SCANCODE_RETURN: return KEY_RETURN;
    case SDL_SCANCODE_ESCAPE: return KEY_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return KEY_BACKSPACE;
    case SDL_SCANCODE_TAB: return KEY_TAB;
    case SDL_SCANCODE_SPACE: return KEY_SPACE;
    case SDL_SCANCODE_MINUS: return KEY_MINUS;
    case SDL_SCANCODE_EQUALS: return KEY_EQUALS;
    case SDL_SCANCODE_LEFTBRACKET: return KEY_OPENBRACKET;
    case SDL_SCANCODE_RIGHTBRACKET: return KEY_CLOSEBRACKET;
    case SDL_SCANCODE_BACKSLASH: return KEY_BACKSLASH;
    case SDL_SCANCODE_NONUSHASH: return KEY_BACKSLASH;
    case SDL_SCANCODE_SEMICOLON: return KEY_SEMICOLON;
    case SDL_SCANCODE_APOSTROPHE: return KEY_QUOTES;
    case SDL_SCANCODE_GRAVE: return KEY_TILDE;
    case SDL_SCANCODE_COMMA: return KEY_COMMA;
    case SDL_SCANCODE_PERIOD: return KEY_PERIOD;
    case SDL_SCANCODE_SLASH: return KEY_SLASH;
    case SDL_SCANCODE_NONUSBACKSLASH: return 226;  // the extra key of ISO keyboards
    case SDL_SCANCODE_CAPSLOCK: return KEY_CAPSLOCK;
    case SDL_SCANCODE_PRINTSCREEN: return KEY_PRINTSCREEN;
    case SDL_SCANCODE_SCROLLLOCK: return KEY_SCROLLLOCK;
    case SDL_SCANCODE_PAUSE: return KEY_PAUSE;
    case SDL_SCANCODE_INSERT: return KEY_INSERT;
    case SDL_SCANCODE_HOME: return KEY_HOME;
    case SDL_SCANCODE_PAGEUP: return KEY_PAGEUP;
    case SDL_SCANCODE_DELETE: return KEY_DELETE;
    case SDL_SCANCODE_END: return KEY_END;
    case SDL_SCANCODE_PAGEDOWN: return KEY_PAGEDOWN;
    case SDL_SCANCODE_RIGHT: return KEY_RIGHT;
    case SDL_SCANCODE_LEFT: return KEY_LEFT;
    case SDL_SCANCODE_DOWN: return KEY_DOWN;
    case SDL_SCANCODE_UP: return KEY_UP;
    case SDL_SCANCODE_CLEAR: return KEY_CLEAR;
    case SDL_SCANCODE_NUMLOCKCLEAR: return KEY_NUMLOCK;
    case SDL_SCANCODE_KP_DIVIDE: return KEY_NUMDIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return KEY_NUMMULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return KEY_NUMSUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return KEY_NUMADD;
    // KEY_ENTER equals KEY_RETURN, so keypad Enter and Return share held state and hit counts.
    case SDL_SCANCODE_KP_ENTER: return KEY_ENTER;
    case SDL_SCANCODE_KP_0: return KEY_NUM0;
    case SDL_SCANCODE_KP_PERIOD: return KEY_NUMDECIMAL;
    case SDL_SCANCODE_APPLICATION: return KEY_MENU;
    case SDL_SCANCODE_MENU: return KEY_MENU;
    case SDL_SCANCODE_LCTRL: return KEY_LCONTROL;
    case SDL_SCANCODE_LSHIFT: return KEY_LSHIFT;
    case SDL_SCANCODE_LALT: return KEY_LALT;
    case SDL_SCANCODE_LGUI: return KEY_LSYS;
    case SDL_SCANCODE_RCTRL: return KEY_RCONTROL;
    case SDL_SCANCODE_RSHIFT: return KEY_RSHIFT;
    case SDL_SCANCODE_RALT: return KEY_RALT;
    case SDL_SCANCODE_RGUI: return KEY_RSYS;
    // 0 marks a key with no code; key_event ignores it.
    default: return 0;
  }
}

// Letters and punctuation follow the keyboard layout, as virtual keys do
// (the key labelled Z is KEY_Z on any layout); every other key is named by
// its position.
int vk_of_key(const SDL_Keysym& k) {
  // The keycode follows the active layout, while the scancode names the physical position.
  SDL_Keycode c = k.sym;
  if (c >= SDLK_a && c <= SDLK_z) return KEY_A + (c - SDLK_a);
  switch (c) {
    case ';': return KEY_SEMICOLON;
    case '=': return KEY_EQUALS;
    case ',': return KEY_COMMA;
    case '-': return KEY_MINUS;
    case '.': return KEY_PERIOD;
    case '/': return KEY_SLASH;
    case '`': return KEY_TILDE;
    case '[': return KEY_OPENBRACKET;
    case '\\': return KEY_BACKSLASH;
    case ']': return KEY_CLOSEBRACKET;
    case '\'': return KEY_QUOTES;
    default: return vk_of_scancode_table(k.scancode);
  }
}

// ---- SDL devices ----

void open_joystick(int device_index) {
  // Called both at start-up enumeration and on hot-plug, so a pad present at start-up may be
  // offered twice.
  SDL_Joystick* dev = SDL_JoystickOpen(device_index);
  if (!dev) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(dev);
  if (port_of(id)) {  // already open: SDL opens the same device once more
    SDL_JoystickClose(dev);
    return;
  }
  joyport j;
  j.dev = dev;
  j.id = id;
  // The port number is the order in which devices were opened.
  ports.push_back(j);
}

// Clears held flags only: hit counts, queued characters and joystick state stay.
void release_everything_held() {
  std::fill(std::begin(key_held), std::end(key_held), false);
  std::fill(std::begin(mouse_held), std::end(mouse_held), false);
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN: {
      int sc = e.key.keysym.scancode;
      // A repeat reuses the code stored at the press, so a layout change during auto-repeat cannot
      // start a second key; a fresh press is always mapped anew.
      int vk = e.key.repeat && vk_of_scancode[sc] ? vk_of_scancode[sc] : vk_of_key(e.key.keysym);
      vk_of_scancode[sc] = vk;
      key_event(vk, true, e.key.repeat != 0);
      break;
    }
    case SDL_KEYUP: {
      int sc = e.key.keysym.scancode;
      // Cleared after use, so the next press of this physical key is mapped again under the layout
      // current then.
      int vk = vk_of_scancode[sc] ? vk_of_scancode[sc] : vk_of_key(e.key.keysym);
      vk_of_scancode[sc] = 0;
      key_event(vk, false, false);
      break;
    }
    case SDL_TEXTINPUT: text_event(e.text.text); break;
    case SDL_MOUSEMOTION: set_mouse_from_window(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = e.button.button == SDL_BUTTON_LEFT     ? 1
              : e.button.button == SDL_BUTTON_RIGHT  ? 2
              : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                     : 0;
      // Position is updated before the button, so a click reads where it happened even without a
      // preceding motion event.
      set_mouse_from_window(e.button.x, e.button.y);
      mouse_button_event(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      // A flipped wheel is negated so mz counts the same way on every system.
      mz += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      break;
    case SDL_JOYDEVICEADDED: open_joystick(e.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED:
      // Only the first port with this instance id is closed and removed; later ports move down one
      // number.
      for (auto it = ports.begin(); it != ports.end(); ++it)
        if (it->dev && it->id == e.jdevice.which) {
          SDL_JoystickClose(it->dev);
          ports.erase(it);
          break;
        }
      break;
    case SDL_JOYAXISMOTION:
      if (joyport* j = port_of(e.jaxis.which)) {
        // SDL axes run from -32768 to 32767, so -32768 divides to just below -1 and is clamped.
        double v = clamp_unit(e.jaxis.value / 32767.0);
        // Only the first two axes are kept; other axes are ignored.
        if (e.jaxis.axis == 0) j->axis_x = v;
        if (e.jaxis.axis == 1) j->axis_y = v;
      }
      break;
    case SDL_JOYHATMOTION:
      // A pad whose cross is a hat steers like one whose cross is an axis.
      if (joyport* j = port_of(e.jhat.which); j && e.jhat.hat == 0) {
        // If both opposite bits are set, right (and below, down) wins.
        j->hat_x = (e.jhat.value & SDL_HAT_RIGHT) ? 1 : (e.jhat.value & SDL_HAT_LEFT) ? -1 : 0;
        j->hat_y = (e.jhat.value & SDL_HAT_DOWN) ? 1 : (e.jhat.value & SDL_HAT_UP) ? -1 : 0;
      }
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      if (joyport* j = port_of(e.jbutton.which))
        joy_button_event(*j, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen in another window never reach us.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_everything_held();
      break;
    default: break;  // the window's close request included: nobody reads it
  }
}

}  // namespace

void poll_system() {
  // In test mode real events are never read, so scripted input alone drives the state.
  if (!sdl_input || seam::test_mode()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

bool key_down(int vk) {
  poll_system();
  return vk > 0 && vk < KEY_CODES && key_held[vk];
}

int key_hit(int vk) {
  poll_system();
  if (vk <= 0 || vk >= KEY_CODES) return 0;
  // Read-and-reset: a second call without a new press returns 0.
  int n = key_hits[vk];
  key_hits[vk] = 0;
  return n;
}

int get_char() {
  poll_system();
  if (typed.empty()) return 0;
  int c = typed.front();
  typed.pop_front();
  return c;
}

void flush_keys() {
  poll_system();
  typed.clear();
  // key_event ignores repeats, so a key still held after this reads as up until a new press sets
  // it.
  std::fill(std::begin(key_held), std::end(key_held), false);
  std::fill(std::begin(key_hits), std::end(key_hits), 0);
}

int joy_count() {
  poll_system();
  // Includes scripted ports as well as real devices.
  return static_cast<int>(ports.size());
}

double joy_x(int port) {
  poll_system();
  const joyport* j = port_at(port);
  // Stick and hat are added, so either one alone steers fully.
  return j ? clamp_unit(j->axis_x + j->hat_x) : 0.0;
}

double joy_y(int port) {
  poll_system();
  const joyport* j = port_at(port);
  return j ? clamp_unit(j->axis_y + j->hat_y) : 0.0;
}

bool joy_down(int button, int port) {
  poll_system();
  const joyport* j = port_at(port);
  return j && button >= 0 && button < JOY_BUTTONS && j->down[button];
}

int joy_hit(int button, int port) {
  poll_system();
  joyport* j = port_at(port);
  if (!j || button < 0 || button >= JOY_BUTTONS) return 0;
  int n = j->hits[button];
  j->hits[button] = 0;
  return n;
}

int mouse_x() {
  poll_system();
  return mx;
}

int mouse_y() {
  poll_system();
  return my;
}

int mouse_z() {
  poll_system();
  return mz;
}

bool mouse_down(int button) {
  poll_system();
  return button >= 1 && button < MOUSE_BUTTONS && mouse_held[button];
}

int mouse_hit(int button) {
  poll_system();
  if (button < 1 || button >= MOUSE_BUTTONS) return 0;
  int n = mouse_hits[button];
  mouse_hits[button] = 0;
  return n;
}

void set_mouse_mapping(double scale_x, double scale_y, double offset_x, double offset_y) {
  // A scale of zero or less becomes 1, keeping set_mouse_from_window from dividing by it.
  map_sx = scale_x > 0 ? scale_x : 1;
  map_sy = scale_y > 0 ? scale_y : 1;
  map_ox = offset_x;
  map_oy = offset_y;
}

namespace inject {

// Never a repeat, so every scripted down counts as a press.
void key(int vk, bool down) { key_event(vk, down, false); }

void text(const std::string& chars) { text_event(chars.c_str()); }

// Growing appends scripted ports with no device; shrinking cuts ports from the end.
void joystick_count(int n) { ports.resize(static_cast<size_t>(std::max(n, 0))); }

void joy_axis(int port, double x, double y) {
  if (joyport* j = port_at(port)) {
    j->axis_x = clamp_unit(x);
    j->axis_y = clamp_unit(y);
  }
}

void joy_button(int port, int button, bool down) {
  if (joyport* j = port_at(port)) joy_button_event(*j, button, down);
}

// Sets back-buffer coordinates directly, bypassing the window mapping.
void mouse_move(int x, int y) {
  mx = x;
  my = y;
}

void mouse_button(int button, bool down) { mouse_button_event(button, down); }

void mouse_wheel(int steps) { mz += steps; }

void reset() {
  release_everything_held();
  std::fill(std::begin(key_hits), std::end(key_hits), 0);
  std::fill(std::begin(mouse_hits), std::end(mouse_hits), 0);
  std::fill(std::begin(vk_of_scancode), std::end(vk_of_scancode), 0);
  typed.clear();
  mx = my = mz = 0;
  // Real devices stay open (only their state is cleared); scripted ones go.
  std::erase_if(ports, [](const joyport& j) { return !j.dev; });
  // Each remaining real port is rebuilt from a default one, zeroing axes, hat, buttons and counts
  // while keeping its device and id.
  for (auto& j : ports) {
    joyport fresh;
    fresh.dev = j.dev;
    fresh.id = j.id;
    j = fresh;
  }
}

}  // namespace inject

void open_input() {
  // Safe to call twice; in test mode real devices are never opened.
  if (sdl_input || seam::test_mode()) return;
  // The window and its events belong to the display; without it there is
  // nothing to poll.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  // If the joystick subsystem fails to start, keyboard and mouse input still work; only joystick
  // enumeration is skipped.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open_joystick(i);
  }
  // Needed for SDL to deliver the text events that fill the typed queue.
  SDL_StartTextInput();
  sdl_input = true;
}

void close_input() {
  if (!sdl_input) return;
  for (auto& j : ports)
    if (j.dev) SDL_JoystickClose(j.dev);
  // Only the real ports are removed; scripted ports stay in place.
  std::erase_if(ports, [](const joyport& j) { return j.dev != nullptr; });
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  sdl_input = false;
}

}  // namespace pf
