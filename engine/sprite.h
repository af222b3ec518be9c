// Sprites and frame animation: the value types position (engine/position.h)
// and colour, the animation frames, the animation over a picture strip, and
// the sprite graph that every drawn object of the game is or extends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/position.h"
#include "platform/image.h"
#include "platform/linklist.h"

// An RGB drawing colour, components 0 to 255.
class colour : public pf::rootobject {
 public:
  double r = 0;
  double g = 0;
  double b = 0;

  static std::shared_ptr<colour> def(double r, double g, double b);
  // Makes this the current drawing colour, each component truncated.
  void set() const;
};

// One step of an animation.
class frame : public pf::rootobject {
 public:
  int32_t fr = 0;      // frame number in the strip
  int32_t time = 0;    // render passes the frame stays shown
  int32_t danger = 0;  // hit flag: enemies land blows on it, the HUD heart beats on it

  static std::shared_ptr<frame> Create(int fr, int time, int danger);
};

class graph;

// A frame animation over one picture strip, repeated from its first frame
// after its last.
class anim : public pf::rootobject {
 public:
  int32_t loop = 0;
  std::shared_ptr<pf::linklist<frame>> flist;
  std::shared_ptr<pf::imagestrip> file;        // shared with other animations of the same sheet
  std::vector<std::shared_ptr<frame>> farray;  // flist by index, rebuilt after every addition

  // Loads "Graphics/" + name as frames of w x h with the handle at the bottom
  // centre. The first animation of a sheet names the file; the others pass ""
  // and take the strip with sharefile.
  static std::shared_ptr<anim> Create(const std::string& name, int w, int h, int frames, int loop);
  void sharefile(const std::shared_ptr<anim>& other);

  void add(int fr, int time, int danger);
  // Frames first..last (nothing when first > last); danger on the first only.
  void m_add(int first, int last, int time, int danger);
  // Frames first down to last (nothing when first < last); danger on the first only.
  void r_add(int first, int last, int time, int danger);
  void toarray();

  // One render pass of this animation on the sprite; only graph::animate calls it.
  void update(graph& g);
};

// A sprite: a picture or playing animation at a world position.
class graph : public pf::rootobject {
 public:
  float x = 0, y = 0;  // world pixels (screen pixels from the centre with screenspace)
  std::shared_ptr<pf::imagestrip> image;   // still picture while no animation plays
  std::shared_ptr<pf::imagestrip> aimage;  // the picture drawn now
  float sx = 0, sy = 0;                    // scale; the sign of sx is the facing
  float alpha = 0;
  int32_t blend = 0;            // 0 draws with BLEND_ALPHA
  int32_t soffset = 0;          // depth bias added to y by the render queue
  int32_t number = 0;           // identifies the sprite in debug output
  std::shared_ptr<anim> anime;  // the animation playing, or null
  int32_t fr = 0;               // frame of aimage drawn
  int32_t fra = 0;              // rest frame of image
  int32_t ftime = 0;            // passes left before the animation steps
  int32_t index = 0;            // current entry of anime->farray
  int32_t dangerous = 0;        // danger flag of the current frame
  float rot = 0;                // degrees, clockwise on screen
  float rotsp = 0;              // added to rot at every draw
  int32_t kill = 0;             // 1: the render queue drops it at its next pass
  int32_t screenspace = 0;      // 1: no camera, drawn whatever mstate holds
  int32_t mstate = 0;           // the owner's state; MSTATE_DORMANT, MSTATE_HIDDEN hide it

  // One render pass: animate, then draw. Called by the render queue.
  virtual void update();
  // Steps the playing animation, or shows the still picture.
  virtual void animate();
  // Draws under the camera and zoom.
  virtual void draw();
  // Starts an animation; playing the one already playing, or null, changes nothing.
  virtual void play(const std::shared_ptr<anim>& a);
  // i + 1 when the current frame overlaps hero i's (hero_sprite) pixel by pixel, else 0.
  virtual int collideplayer(int i);
  // Depth order for the render queue's stable sort: never 0.
  int Compare(const pf::rootobject& other) const override;
  static int depth_order(const graph& a, const graph& b) {
    return a.y + a.soffset <= b.y + b.soffset ? -1 : 1;
  }
};
