#pragma once

namespace render {

// Chooses how many threads the software renderer (Mesa's llvmpipe) rasterises with, before the GL
// library is loaded: one more than the cores this process may run on, from two cores up. Left alone when
// the environment already says (LP_NUM_THREADS) and on one core. Returns the count chosen, or 0 when
// nothing was set. Other drivers ignore the setting.
int ChooseRasterThreads();

}  // namespace render
