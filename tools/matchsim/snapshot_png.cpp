// matchsim's snapshots, drawn with Cairo into PNG files.
#include "frontends/cairo/png_file.h"
#include "frontends/cairo/stage_render.h"
#include "tools/matchsim/scenario.h"

namespace matchsim {

namespace {

bool snapshot(const rt::Player& player, bool banner, const std::string& path, std::string& error) {
    cairofe::RenderOptions options;
    options.banner = banner;
    return cairofe::writePngFile(cairofe::renderStageImage(player, 1, options), path, error);
}

}  // namespace

SnapshotFn buildSnapshot() { return snapshot; }

}  // namespace matchsim
