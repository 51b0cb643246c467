// matchsim's snapshots, drawn with Cairo into PNG files.
#include "frontends/cairo/stage_render.h"
#include "tools/matchsim/scenario.h"

namespace matchsim {

namespace {

bool snapshot(const rt::Player& player, bool banner, const std::string& path, std::string& error) {
    cairofe::RenderOptions options;
    options.banner = banner;
    if (cairofe::writeStagePng(player, path, 1, options)) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace

SnapshotFn buildSnapshot() { return snapshot; }

}  // namespace matchsim
