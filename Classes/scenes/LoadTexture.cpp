/*
 * Swaps the textures of one screen for those of the next in a single walk through a fixed table.
 * Rows flagged for the target are loaded and the rest removed. Removals are announced during the
 * walk, loads on a later tick or from the decoder's callback. A row's flags are set before its
 * event goes out, so a listener can read them and ask whether the whole switch is over.
 */
#include "Classes/scenes/LoadTexture.h"

#include <algorithm>

#include "Classes/state/GameEvents.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/render/Animation.h"
#include "engine/render/FrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using Kind = LoadTextureInfo::Kind;

// The flags are for the main menu, the level selection, an offline game and an online game.
std::vector<LoadTextureInfo> LoadTexture::_textureList = {
    {.name = "plist/kelto_atlas0", .neededFor = {true, true, true, true}, .sync = true},
    {"plist/kelto_atlas1", Kind::Sheet, {true, false, false, false}},
    {"plist/kelto_atlas2", Kind::Sheet, {true, false, false, false}},
    {"plist/kelto_atlas3", Kind::Sheet, {true, true, true, true}},
    {"plist/kelto_atlas4", Kind::Sheet, {false, false, false, false}},
    {"plist/kelto_atlas5", Kind::Sheet, {true, false, true, true}},
    {"plist/kelto_atlas7", Kind::Sheet, {false, true, false, false}},
    {"plist/kelto_atlas8", Kind::Sheet, {false, false, false, false}},
    {"plist/kelto_atlas9", Kind::Sheet, {false, false, false, false}},
    {"plist/kelto_atlas10", Kind::Sheet, {false, false, false, false}},
    {"plist/kelto_atlas12", Kind::Sheet, {true, false, false, false}},
    {"plist/kelto_atlas13", Kind::Sheet, {true, false, false, false}},
    {"plist/kelto_atlas14", Kind::Sheet, {true, false, false, false}},
    {"local/kelto_country0", Kind::Image, {true, false, false, true}},
    {"local/table/kelto_table_01", Kind::Image, {true, false, true, true}},
};

namespace {

// Must hold before `needs` is called, which uses the target as an index into four flags.
bool isKnown(TargetScene target) {
    return target >= TargetScene::MainMenu && target <= TargetScene::OnlineGame;
}

bool needs(TargetScene target, const LoadTextureInfo& row) {
    return row.neededFor[static_cast<std::size_t>(target)];
}

void announce(const LoadTextureInfo& row) {
    events().emit(GameEvents::kTextureLoaded, &row);
}

/// Ends the load of a row whose texture has arrived, or is null.
void finishLoad(LoadTextureInfo& row, Texture* texture) {
    // For an image this is the final answer. A sheet is loaded only if its frames can be added as
    // well.
    row.ok = texture != nullptr;
    row.done = true;
    if (!texture || row.kind != Kind::Sheet) return;
    row.ok = frames().addSheet(row.mainFile(), texture);
    textures().remove(texture);  // The frames hold it.
}

}  // namespace

void LoadTexture::loadTexture(TargetScene target) {
    if (!isKnown(target)) return;
    // Cleared in a loop of its own, because removals are announced during the next one. With flags
    // left over from the last switch, a listener would take the switch as finished at the first
    // event.
    for (LoadTextureInfo& row : _textureList) row.done = false;
    for (LoadTextureInfo& row : _textureList) {
        if (needs(target, row)) {
            _loadTexture(row);
        } else {
            _removeTexture(row);
        }
    }
}

bool LoadTexture::isAllTextureLoaded() {
    // A failed load is done too, so a missing file does not hold up the loading screen.
    return std::ranges::all_of(_textureList, &LoadTextureInfo::done);
}

bool LoadTexture::isTextureOK(const LoadTextureInfo& row, TargetScene target) {
    // Works in both directions: a row that the target does not need must be unloaded to pass.
    return isKnown(target) && row.ok == needs(target, row);
}

void LoadTexture::_loadTexture(LoadTextureInfo& row) {
    // A sheet that the previous screen had too is not decoded again.
    const bool isStillLoaded = row.kind == Kind::Sheet && frames().hasSheet(row.mainFile());
    if (isStillLoaded) {
        row.ok = row.done = true;
    } else if (row.sync) {
        finishLoad(row, textures().load(row.textureFile()));
    } else {
        // The callback refers to the row in the table, so the table must not grow or shrink while
        // a load runs. Returning here skips the announcement below, since the callback makes its
        // own.
        return textures().loadAsync(row.textureFile(), [&row](Texture* texture) {
            finishLoad(row, texture);
            announce(row);
        });
    }
    // The row is finished already, but its event waits for the scheduler, as if it had been loaded
    // in the background. The name in the key keeps several waiting rows apart.
    scheduler().scheduleOnce(&_textureList, "CNF" + row.name, 0, [&row] { announce(row); });
}

void LoadTexture::_removeTexture(LoadTextureInfo& row) {
    if (row.kind == Kind::Sheet) {
        // A cached animation would keep the whole of an unloaded sheet in memory.
        if (frames().hasSheet(row.mainFile())) animations().clear();
        frames().removeSheet(row.mainFile());
    } else {
        textures().remove(row.textureFile());
    }
    row.ok = false;
    row.done = true;
    announce(row);
}
