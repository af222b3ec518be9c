#include "gameplay/savepage.h"

int gamepage(int) {
  // STAND-IN until the save page: leaves without saving or loading.
  return 0;
}
