// Menu input and the vertical menu of every choice the game offers. Both
// heroes' controls and the arrow keys, Space and Return all work here.
#pragma once

#include <string>
#include <vector>

// 1 when the selection should move up: either hero's up newly pressed, or
// the Up arrow.
int pup();
int pdown();
// 1 when the accept input is given: the first hero's action A held, the
// second hero's action B held, Space newly pressed, or Return held.
int button();
// Draws the items centred from y 90 down, the selected one between < and >,
// moves the selection by at most one step (resting while jwait counts down)
// and returns it. The caller presents the frame and tests button().
int menu(int sel, const std::vector<std::string>& items);
