/*
 * Turns a replay script's text into input steps sorted by frame, then plays them against the game
 * under the test seam. parse splits the text into lines, parse_line turns each line into one or
 * two steps, and key_code and parse_control resolve the names of controls. play counts frames in
 * two hooks, one for presents and one for waits that spend 1/60 s steps of the clock. At each
 * frame it applies every step whose frame has come, takes the shots asked for, and ends the run by
 * throwing pf::program_end. play walks the steps with a single index, so they must already be in
 * frame order, as parse leaves them.
 */
#include "tools/replay_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/system.h"

namespace replay {

namespace {

// Far beyond any playthrough, and small enough that frame + hold length
// cannot overflow.
constexpr long MAX_FRAME = 100'000'000;
// Bounds joystick ports to 0..15 and the joysticks count to 0..16.
constexpr int MAX_JOYSTICKS = 16;
// Joystick buttons run from 0 to 31.
constexpr int JOY_BUTTONS = 32;

// One entry of key_names; aliases such as ESC and ESCAPE are separate entries with the same code.
struct named_key {
  const char* name;
  int code;
};

// Names as the pf::KEY_ constants spell them, plus a few common aliases.
// Letters, digits, F1..F12 and NUM0..NUM9 are worked out in key_code.
constexpr named_key key_names[] = {
    {"BACKSPACE", pf::KEY_BACKSPACE},
    {"TAB", pf::KEY_TAB},
    {"CLEAR", pf::KEY_CLEAR},
    {"RETURN", pf::KEY_RETURN},
    {"ENTER", pf::KEY_ENTER},
    {"PAUSE", pf::KEY_PAUSE},
    {"CAPSLOCK", pf::KEY_CAPSLOCK},
    {"ESCAPE", pf::KEY_ESCAPE},
    {"ESC", pf::KEY_ESCAPE},
    {"SPACE", pf::KEY_SPACE},
    {"PAGEUP", pf::KEY_PAGEUP},
    {"PAGEDOWN", pf::KEY_PAGEDOWN},
    {"END", pf::KEY_END},
    {"HOME", pf::KEY_HOME},
    {"LEFT", pf::KEY_LEFT},
    {"UP", pf::KEY_UP},
    {"RIGHT", pf::KEY_RIGHT},
    {"DOWN", pf::KEY_DOWN},
    {"PRINTSCREEN", pf::KEY_PRINTSCREEN},
    {"INSERT", pf::KEY_INSERT},
    {"DELETE", pf::KEY_DELETE},
    {"LSYS", pf::KEY_LSYS},
    {"RSYS", pf::KEY_RSYS},
    {"MENU", pf::KEY_MENU},
    {"NUMMULTIPLY", pf::KEY_NUMMULTIPLY},
    {"NUMADD", pf::KEY_NUMADD},
    {"NUMSUBTRACT", pf::KEY_NUMSUBTRACT},
    {"NUMDECIMAL", pf::KEY_NUMDECIMAL},
    {"NUMDIVIDE", pf::KEY_NUMDIVIDE},
    {"NUMLOCK", pf::KEY_NUMLOCK},
    {"SCROLLLOCK", pf::KEY_SCROLLLOCK},
    {"LSHIFT", pf::KEY_LSHIFT},
    {"RSHIFT", pf::KEY_RSHIFT},
    {"SHIFT", pf::KEY_LSHIFT},
    {"LCONTROL", pf::KEY_LCONTROL},
    {"RCONTROL", pf::KEY_RCONTROL},
    {"LCTRL", pf::KEY_LCONTROL},
    {"RCTRL", pf::KEY_RCONTROL},
    {"CONTROL", pf::KEY_LCONTROL},
    {"CTRL", pf::KEY_LCONTROL},
    {"LALT", pf::KEY_LALT},
    {"RALT", pf::KEY_RALT},
    {"ALT", pf::KEY_LALT},
    {"SEMICOLON", pf::KEY_SEMICOLON},
    {"EQUALS", pf::KEY_EQUALS},
    {"COMMA", pf::KEY_COMMA},
    {"MINUS", pf::KEY_MINUS},
    {"PERIOD", pf::KEY_PERIOD},
    {"SLASH", pf::KEY_SLASH},
    {"TILDE", pf::KEY_TILDE},
    {"OPENBRACKET", pf::KEY_OPENBRACKET},
    {"BACKSLASH", pf::KEY_BACKSLASH},
    {"CLOSEBRACKET", pf::KEY_CLOSEBRACKET},
    {"QUOTES", pf::KEY_QUOTES},
};

// The cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whole-token numbers only: "12x" or "" is not a number.
bool to_long(const std::string& s, long& v) {
  // from_chars takes a leading '-' but not '+' or spaces; end must reach the token's end, so "12x"
  // fails, and a value too big for long fails with result_out_of_range.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool to_int(const std::string& s, int& v) {
  long l = 0;
  // Bounding to plus or minus 1e9 makes the cast to int fit even where int is 32 bits.
  if (!to_long(s, l) || l < -1'000'000'000L || l > 1'000'000'000L) return false;
  v = static_cast<int>(l);
  return true;
}

bool to_double(const std::string& s, double& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// A number in [lo, hi] after a fixed prefix, e.g. "F" 1..12 in "F7".
bool numbered(const std::string& name, const char* prefix, int lo, int hi, int& n) {
  // Returns false when nothing follows the prefix, so "F" alone is not F0.
  std::string p = prefix;
  if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0) return false;
  // The digit test rejects a sign after the prefix: "NUM-0" parses as 0, which is in range, but is
  // refused; "F07" passes as 7.
  return to_int(name.substr(p.size()), n) && n >= lo && n <= hi &&
         std::isdigit(static_cast<unsigned char>(name[p.size()]));
}

// What press, release, tap and hold act on: a key, a mouse button (MOUSE1..3)
// or a joystick button (JOY0..JOY31 on port 0, JOY3:1 for port 1).
bool parse_control(const std::string& word, step& s, std::string& why) {
  std::string name = upper(word);
  int n = 0;
  // MOUSE is tried before JOY and before key names, so "MOUSE1" is never read as a key.
  if (numbered(name, "MOUSE", 1, 3, n)) {
    s.what = op::mouse_button;
    s.code = n;
    return true;
  }
  // "JOY3:1" splits into button "3" and port "1"; "JOY3:" leaves an empty port, which to_int
  // rejects. A bare "JOY" falls through to key_code and is reported as an unknown key.
  if (name.compare(0, 3, "JOY") == 0 && name.size() > 3) {
    std::string button = name.substr(3), port = "0";
    size_t colon = button.find(':');
    if (colon != std::string::npos) {
      port = button.substr(colon + 1);
      button = button.substr(0, colon);
    }
    int b = 0, p = 0;
    if (!to_int(button, b) || b < 0 || b >= JOY_BUTTONS || !to_int(port, p) || p < 0 ||
        p >= MAX_JOYSTICKS) {
      why = "joystick buttons are JOY0 to JOY31, with :PORT (0 to 15) for another joystick";
      return false;
    }
    s.what = op::joy_button;
    s.code = b;
    s.port = p;
    return true;
  }
  // Anything else must be a key name or a VK number; key_code returns -1 for the rest.
  int vk = key_code(name);
  if (vk < 0) {
    why = "unknown key '" + word + "'";
    return false;
  }
  s.what = op::key;
  s.code = vk;
  return true;
}

// Parses one line that is not blank or a comment into steps (two for tap and
// hold). False with why on a bad line.
bool parse_line(const std::string& line, int number, std::vector<step>& out, std::string& why) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) {
    // Only a word that starts with '#' ends the line, so a word such as "A#" is kept whole.
    if (w[0] == '#') break;  // the rest of the line is a comment
    words.push_back(w);
  }
  // Blank to the word splitter (a vertical tab, say) though not to parse.
  if (words.empty()) return true;
  step s;
  s.line = number;
  // MAX_FRAME caps the frame so frame plus a hold length stays far inside long.
  if (!to_long(words[0], s.frame) || s.frame < 0 || s.frame > MAX_FRAME) {
    why = "a frame number (0 to 100000000) must start the line";
    return false;
  }
  if (words.size() < 2) {
    why = "an action must follow the frame number";
    return false;
  }
  const std::string action = words[1];
  const size_t args = words.size() - 2;
  // Checks the exact count of arguments after the action and sets a usage message when it is
  // wrong.
  auto want = [&](size_t n, const char* usage) {
    if (args == n) return true;
    why = std::string("usage: FRAME ") + usage;
    return false;
  };

  if (action == "press" || action == "release" || action == "tap" || action == "hold") {
    bool hold = action == "hold";
    // The temporary string from action + " CONTROL" lasts to the end of the full expression, which
    // is long enough for want to copy it into why.
    if (!want(hold ? 2 : 1, hold ? "hold CONTROL FRAMES" : (action + " CONTROL").c_str()))
      return false;
    if (!parse_control(words[2], s, why)) return false;
    // A tap is a hold of one frame: "5 tap A" goes down at frame 5 and up at 6, and "5 hold A 10"
    // goes down at 5 and up at 15.
    long length = 1;
    if (hold && (!to_long(words[3], length) || length < 1 || length > MAX_FRAME)) {
      why = "hold lasts 1 frame or more";
      return false;
    }
    // Press, tap and hold all start with the control going down; only release starts it up.
    s.down = action != "release";
    out.push_back(s);
    if (action == "tap" || hold) {
      s.down = false;
      // Both terms are at most MAX_FRAME, so the sum is at most 200000000.
      s.frame += length;
      out.push_back(s);
    }
    return true;
  }
  if (action == "type") {
    // The text is the rest of the line as written, spaces and '#' included.
    size_t at = line.find("type") + 4;
    if (at < line.size()) ++at;  // the one space that separates it
    s.what = op::text;
    s.text = line.substr(std::min(at, line.size()));
    while (!s.text.empty() && (s.text.back() == '\r' || s.text.back() == '\n')) s.text.pop_back();
    if (s.text.empty()) {
      why = "usage: FRAME type TEXT";
      return false;
    }
    out.push_back(s);
    return true;
  }
  if (action == "joysticks") {
    if (!want(1, "joysticks COUNT")) return false;
    s.what = op::joysticks;
    // The count travels in s.code.
    if (!to_int(words[2], s.code) || s.code < 0 || s.code > MAX_JOYSTICKS) {
      why = "joysticks takes a count from 0 to 16";
      return false;
    }
    out.push_back(s);
    return true;
  }
  if (action == "axis") {
    if (!want(3, "axis PORT X Y")) return false;
    s.what = op::axis;
    if (!to_int(words[2], s.port) || s.port < 0 || s.port >= MAX_JOYSTICKS) {
      why = "the joystick port runs from 0 to 15";
      return false;
    }
    // Both positions must lie in [-1, 1].
    if (!to_double(words[3], s.x) || !to_double(words[4], s.y) || s.x < -1 || s.x > 1 || s.y < -1 ||
        s.y > 1) {
      why = "axis positions run from -1 to 1";
      return false;
    }
    out.push_back(s);
    return true;
  }
  if (action == "mouse") {
    if (!want(2, "mouse X Y")) return false;
    s.what = op::mouse_move;
    int x = 0, y = 0;
    if (!to_int(words[2], x) || !to_int(words[3], y)) {
      why = "mouse takes whole pixel coordinates";
      return false;
    }
    // The coordinates are kept in the double fields x and y, and apply casts them back to int.
    s.x = x;
    s.y = y;
    out.push_back(s);
    return true;
  }
  if (action == "wheel") {
    if (!want(1, "wheel STEPS")) return false;
    s.what = op::wheel;
    // Any whole number within to_int's bounds is accepted, negative ones included.
    if (!to_int(words[2], s.code)) {
      why = "wheel takes a whole number of steps";
      return false;
    }
    out.push_back(s);
    return true;
  }
  if (action == "shot" || action == "end") {
    // shot needs exactly one argument and end takes none or one; with two or more, want(1) fails
    // and sets end's usage message.
    if (action == "shot" ? !want(1, "shot FILE.png") : !(args <= 1 || want(1, "end [STATUS]")))
      return false;
    if (s.frame == 0) {
      why = action + " needs frame 1 or later: nothing is drawn before the first present";
      return false;
    }
    if (action == "shot") {
      s.what = op::shot;
      s.text = words[2];
    } else {
      s.what = op::end;
      if (args == 1 && !to_int(words[2], s.code)) {
        why = "the end status is a whole number";
        return false;
      }
    }
    out.push_back(s);
    return true;
  }
  why = "unknown action '" + action + "'";
  return false;
}

// Sends each input step to the one injection call that matches its kind; shot and end inject
// nothing.
void apply(const step& s) {
  switch (s.what) {
    case op::key: pf::inject::key(s.code, s.down); break;
    case op::mouse_button: pf::inject::mouse_button(s.code, s.down); break;
    case op::joy_button: pf::inject::joy_button(s.port, s.code, s.down); break;
    case op::text: pf::inject::text(s.text); break;
    case op::joysticks: pf::inject::joystick_count(s.code); break;
    case op::axis: pf::inject::joy_axis(s.port, s.x, s.y); break;
    case op::mouse_move:
      pf::inject::mouse_move(static_cast<int>(s.x), static_cast<int>(s.y));
      break;
    case op::wheel: pf::inject::mouse_wheel(s.code); break;
    case op::shot:
    case op::end: break;  // the frame hook handles these itself
  }
}

// The shot's name is a path relative to outdir, and its folders are made on demand; an error from
// create_directories only shows as a failed save. The function fails, printing the script line,
// when no display is open or the PNG cannot be written.
bool take_shot(const std::filesystem::path& outdir, const step& s, long frame) {
  std::filesystem::path path = outdir / s.text;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  auto picture = pf::graphics_open()
                     ? pf::pixelbuffer::grab(0, 0, pf::graphics_width(), pf::graphics_height())
                     : nullptr;
  if (!picture || !picture->save_png(path.string())) {
    std::fprintf(stderr, "replay: line %d: cannot write %s\n", s.line, path.c_str());
    return false;
  }
  pf::print("replay: shot " + s.text + " at frame " + std::to_string(frame));
  return true;
}

}  // namespace

int key_code(const std::string& name_in) {
  std::string name = upper(name_in);
  // A single letter or digit is its upper-case ASCII code, so "a" gives 65.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return name[0];
  int n = 0;
  // "F7" gives KEY_F1 + 6.
  if (numbered(name, "F", 1, 12, n)) return pf::KEY_F1 + n - 1;
  // The size test keeps exactly one digit after NUM: "NUM05" is refused and "NUMLOCK" goes on to
  // the table.
  if (name.size() == 4 && numbered(name, "NUM", 0, 9, n)) return pf::KEY_NUM0 + n;
  // "VKn" gives the raw code n, from 1 to KEY_CODES - 1.
  if (numbered(name, "VK", 1, pf::KEY_CODES - 1, n)) return n;
  for (const auto& k : key_names)
    if (name == k.name) return k.code;
  return -1;
}

// Gives 0 for a script with no steps.
long script::last_frame() const {
  long last = 0;
  for (const auto& s : steps) last = std::max(last, s.frame);
  return last;
}

bool parse(const std::string& text, script& out, std::string& error) {
  // out is cleared on entry and again on any error, so a failed parse never leaves some steps
  // behind.
  out.steps.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Every line counts toward the numbers in error messages, blank and comment lines included.
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string why;
    if (!parse_line(line.substr(first), number, out.steps, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      out.steps.clear();
      return false;
    }
  }
  // A stable sort keeps the steps of one frame in the order they were written, so a press and a
  // release at the same frame happen in that order.
  std::stable_sort(out.steps.begin(), out.steps.end(),
                   [](const step& a, const step& b) { return a.frame < b.frame; });
  return true;
}

bool load(const std::string& path, script& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  // Fails only when the file cannot be opened; its text is then checked by parse.
  if (!f) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << f.rdbuf();
  return parse(text.str(), out, error);
}

outcome play(const script& sc, const std::string& outdir, const std::function<void()>& game,
             const std::function<void(std::function<void()>)>& set_wait_hook) {
  const auto& steps = sc.steps;
  bool has_end = false;
  for (const auto& s : steps) has_end |= s.what == op::end;
  // Without an end step the run stops at the last frame the script names.
  const long stop_at = has_end ? -1 : std::max(sc.last_frame(), 1L);

  outcome result;
  size_t next = 0;
  // Frames count presents and the 1/60 s steps of the clock that waits spend
  // without presenting; clock is where the last frame began.
  long frame = 0;
  double clock = 0;
  const double frame_ms = 1000.0 / 60.0;
  // Uses <= rather than == so that steps due at any frame already passed are applied now;
  // last_frame records the frame reached even if the run ends here.
  auto step = [&] {
    result.last_frame = frame;
    bool end = false;
    int end_status = 0;
    for (; next < steps.size() && steps[next].frame <= frame; ++next) {
      const auto& s = steps[next];
      if (s.what == op::shot) {
        result.failed |= !take_shot(outdir, s, frame);
      } else if (s.what == op::end) {
        // Every other step of the frame still happens: an end written
        // before a shot of the same frame must not lose the shot.
        if (!end) end_status = s.code;
        end = true;
      } else {
        apply(s);
      }
    }
    if (end || frame == stop_at) {
      pf::print("replay: the script ended the run at frame " + std::to_string(frame));
      // The throw unwinds out of the game's code from inside whichever hook was running.
      throw pf::program_end{end_status};
    }
  };
  // Each present counts one frame and restarts the clock, so waits are measured from the latest
  // present.
  auto present = [&](long) {
    ++frame;
    clock = static_cast<double>(pf::millisecs());
    step();
  };
  // Each full 1/60 s a wait spends without presenting counts as one frame: 40 ms after the last
  // present gives two frames and moves clock forward about 33.3 ms.
  auto wait = [&] {
    while (static_cast<double>(pf::millisecs()) - clock >= frame_ms) {
      clock += frame_ms;
      ++frame;
      step();
    }
  };
  if (set_wait_hook) set_wait_hook(wait);
  // Clears the wait hook on every way out, throws included, so the hook never outlives the lambdas
  // it holds by reference.
  struct unhook {
    const std::function<void(std::function<void()>)>& set;
    ~unhook() {
      if (set) set(nullptr);
    }
  } unhook_at_end{set_wait_hook};

  result.status = pf::seam::run([&] {
    pf::seam::set_frame_hook(present);
    // Frame 0 is the state the game starts in (run has just cleared all
    // input), e.g. how many joysticks it counts at start-up.
    for (; next < steps.size() && steps[next].frame == 0; ++next) apply(steps[next]);
    game();
  });

  // Input steps left unplayed when the run ends are dropped without a word; only a missed shot
  // marks the run as failed.
  for (; next < steps.size(); ++next) {
    if (steps[next].what != op::shot) continue;
    std::fprintf(stderr, "replay: line %d: the run ended before frame %ld: no %s\n",
                 steps[next].line, steps[next].frame, steps[next].text.c_str());
    result.failed = true;
  }
  pf::print("replay: ended with status " + std::to_string(result.status) + " at frame " +
            std::to_string(result.last_frame));
  return result;
}

}  // namespace replay
