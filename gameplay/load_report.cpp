/*
 * Finds why a file or picture did not load, for cases its loader leaves unreported, and prints
 * that reason on standard error. The picture check builds on the file check, and the printing
 * helpers print only when a reason comes back, so a picture is never reported twice.
 */
#include "gameplay/load_report.h"

#include <cstdio>
#include <string>

#include "gameplay/strip_table.h"
#include "platform/files.h"
#include "platform/image.h"

std::string unreported_failure(const std::string& path, uintmax_t max_bytes) {
  std::string why;
  if (pf::readable_file(path, max_bytes, &why)) return "";
  // A refusal with no reason given is reported as missing.
  return why.empty() ? "it is missing" : why;
}

std::string unreported_picture_failure(const std::string& path, int w, int h, int frames) {
  if (std::string why = unreported_failure(path, pf::MAX_PICTURE_BYTES); !why.empty()) return why;
  int pw = 0, ph = 0;
  // Whole frames fit as (pw / w) * (ph / h), e.g. a 64 x 32 picture cut into 16 x 16 frames holds
  // 4 * 2 = 8; asking for 9 gives the too-small reason. An unreadable header gives no reason.
  if (frames == 0 || w <= 0 || h <= 0 || !pf::read_png_size(path, pw, ph) ||
      static_cast<long>(pw / w) * (ph / h) >= frames)
    return "";
  return "it is " + std::to_string(pw) + " x " + std::to_string(ph) + " pixels, too small for " +
         std::to_string(frames) + " frames of " + std::to_string(w) + " x " + std::to_string(h);
}

void report_unloaded_picture(const std::string& path, const std::string& outcome, int w, int h,
                             int frames) {
  const std::string why = unreported_picture_failure(path, w, h, frames);
  if (!why.empty())
    std::fprintf(stderr, "Picture file %s could not be loaded and %s: %s.\n", path.c_str(),
                 outcome.c_str(), why.c_str());
}

void report_unloaded_sheet(const strip_row& row) {
  report_unloaded_picture(row.path(), "its animations show nothing", row.w, row.h, row.frames);
}
