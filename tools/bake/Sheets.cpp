/*
 * Builds the jobs that combine several pictures into one PNG: packed frames, bitmap fonts and flag
 * grids. Each builder lists the pictures it needs and stores a `make` function that later receives
 * their images in the same order, so positions in the two lists must keep matching. Frames and
 * fonts share pack, which chooses the layout and returns rectangles for the JSON written beside
 * the texture. Flags skip packing and go on a regular grid.
 */
#include "tools/bake/Sheets.h"

#include <fmt/core.h>
#include <stb/stb_rect_pack.h>

#include <cmath>
#include <optional>

#include "tools/bake/Json.h"
#include "tools/bake/Typeface.h"

namespace bake {
namespace {

/// Pixels of repeated edge around every frame.
constexpr int kMargin = 2;

// Cells include the margins, and cell i belongs to image i. The size starts at 1 by 1, so a sheet
// without images still has a valid size.
struct Packing {
    std::vector<stbrp_rect> cells;
    int width = 1;
    int height = 1;
};

std::optional<Packing> packWithin(int width, const Job::Images& images) {
    Packing packing;
    for (const Image& image : images) {
        // The margin counts on both sides: a 10 by 10 image takes a 14 by 14 cell.
        packing.cells.push_back({.w = image.width() + 2 * kMargin, .h = image.height() + 2 * kMargin});
    }
    // One node for each pixel of width lets stb_rect_pack place cells without rounding their
    // widths up.
    std::vector<stbrp_node> skyline(width);
    stbrp_context context;
    stbrp_init_target(&context, width, Image::kMaxSide, skyline.data(), width);
    // Zero means that some cell found no room. The packer puts the cells back in their input
    // order, which the indexing by image relies on.
    if (stbrp_pack_rects(&context, packing.cells.data(), static_cast<int>(images.size())) == 0) return {};
    // Shrinks the sheet to the space really used, which can be less than the width tried.
    for (const stbrp_rect& cell : packing.cells) {
        packing.width = std::max(packing.width, cell.x + cell.w);
        packing.height = std::max(packing.height, cell.y + cell.h);
    }
    return packing;
}

/// A sheet, and the JSON rectangle of each image on it.
struct Sheet {
    // The rectangles leave out the margin, so they enclose just the picture.
    Image image;
    std::vector<std::string> rects;
};

/// Tries a range of widths and keeps the one that wastes the least memory.
Sheet pack(const Job::Images& images) {
    constexpr int kWidthStep = 64;
    std::optional<Packing> best;
    // Tries 256, 320, 384 and so on. The comparison is strict, so of two equal areas the narrower
    // try stays.
    for (int width = 4 * kWidthStep; width <= Image::kMaxSide; width += kWidthStep) {
        auto packing = packWithin(width, images);
        if (packing && (!best || packing->width * packing->height < best->width * best->height))
            best = packing;
    }
    if (!best) throw Error("the frames do not fit on one sheet");
    Sheet sheet{Image(best->width, best->height)};
    for (size_t i = 0; i < images.size(); ++i) {
        // Steps from the corner of the cell to that of the picture: a cell at 0, 0 puts it at 2,
        // 2, and paste fills the margin around it.
        const int x = best->cells[i].x + kMargin;
        const int y = best->cells[i].y + kMargin;
        sheet.image.paste(images[i], x, y, kMargin);
        sheet.rects.push_back(fmt::format("[{}, {}, {}, {}]", x, y, images[i].width(), images[i].height()));
    }
    return sheet;
}

std::string jsonObject(const std::vector<std::string>& members) {
    std::string out = "{";
    // A length of 1 means that just the brace is there, so the first member gets no comma. No
    // members give {}.
    for (const std::string& member : members) out += (out.size() > 1 ? ",\n  " : "\n  ") + member;
    return out + '}';
}

// Relies on the PNG being the first output. The folder is dropped because the data file lies next
// to the texture.
std::string textureName(const Job& job) {
    return quoteJson(Path(job.outputs[0]).filename().string());
}

// Draws on the first picture that the call yields; `at` throws if there is none.
Picture fromTemplate(const ArtLibrary& art, Element call) {
    return art.pictures({std::move(call)}).at(0);
}

}  // namespace

Job frameSheetJob(const Path& stem, std::vector<Picture> frames) {
    return {.outputs = {stem.string() + ".png", stem.string() + ".plist"},
            .pictures = std::move(frames),
            .make = [](const Job& job, const Job::Images& images) -> Job::Contents {
                const Sheet sheet = pack(images);
                std::vector<std::string> entries;
                // The number of entries so far is the index of the current frame, so every frame
                // must add exactly one. The rectangle is in sheet pixels, while the size comes
                // from the picture's own width and height.
                for (const Picture& frame : job.pictures) {
                    entries.push_back(fmt::format(R"({}: {{"rect": {}, "size": [{}, {}]}})",
                                                  quoteJson(frame.name), sheet.rects[entries.size()],
                                                  frame.width, frame.height));
                }
                return {sheet.image.png(1), fmt::format("{{\"texture\": {}, \"frames\": {}}}\n",
                                                        textureName(job), jsonObject(entries))};
            }};
}

Job bitmapFontJob(const Path& stem, const Element& recipe, const ArtLibrary& art) {
    Job job{.outputs = {stem.string() + ".png", stem.string() + ".fnt"}, .recipe = writeMarkup(recipe)};
    // The lambda below captures by value, which copies the string behind this reference, so `make`
    // does not depend on `recipe` staying alive.
    const std::string& letters = recipe.get("letters");
    if (letters.empty()) throw Error("a font needs letters");
    // Goes byte by byte, giving one picture for each byte; the loop in `make` indexes the images
    // the same way.
    for (const char letter : letters) {
        job.pictures.push_back(
            fromTemplate(art, {.tag = recipe.get("template"),
                               .attributes = {{"name", fmt::format("{} {}", stem.string(), letter)},
                                              {"letter", {letter}},
                                              {"size", recipe.get("size")}}}));
    }
    const double size = toNumber(recipe.get("size"));
    const double spacing = toNumber(recipe.get("spacing"));
    job.make = [=](const Job& self, const Job::Images& images) -> Job::Contents {
        const Sheet sheet = pack(images);
        std::vector<std::string> glyphs;
        for (size_t i = 0; i < letters.size(); ++i) {
            const std::string letter(1, letters[i]);
            // The offset centres the picture on its advance and may be negative. With a text width
            // of 0.6, size 30 and spacing 2 the advance is 20, and a picture 26 wide gets the
            // offset -3.
            const long advance = std::lround(textWidth(letter) * size + spacing);
            glyphs.push_back(fmt::format(
                R"({}: {{"rect": {}, "offset": {}, "advance": {}}})", quoteJson(letter), sheet.rects[i],
                (static_cast<double>(advance) - self.pictures[i].width) / 2, advance));
        }
        return {sheet.image.png(self.pictures[0].density),
                fmt::format("{{\"texture\": {}, \"lineHeight\": {}, \"glyphs\": {}}}\n", textureName(self),
                            self.pictures[0].height, jsonObject(glyphs))};
    };
    return job;
}

Job flagSheetJob(const Path& stem, const Element& recipe, const ArtLibrary& art) {
    const auto own = [&](const std::string& name) {
        return fromTemplate(
            art, {.tag = name,
                  .attributes = {{"name", stem.string() + ' ' + name}, {"density", recipe.get("density")}}});
    };
    const Picture stencil = own(recipe.get("stencil"));
    // Image 0 is the stencil and image 1 the finish; the flags start at `first`, which is 2.
    Job job{.outputs = {stem.string() + ".png"},
            .recipe = writeMarkup(recipe),
            .pictures = {stencil, own(recipe.get("finish"))}};
    const size_t first = job.pictures.size();
    for (const std::string& code : splitWords(recipe.get("codes"))) {
        // A code with a capital first letter names a template. Others name an SVG file in
        // `folder`, which takes its size and density from the stencil.
        if (std::isupper(code[0]) != 0) {
            job.pictures.push_back(own(code));
            continue;
        }
        Picture& flag = job.pictures.emplace_back(stencil);
        flag.name = stem.string() + ' ' + code;
        flag.svg = readFile(Path(recipe.get("folder")) / (code + ".svg"));
    }
    const int columns = std::max(1, static_cast<int>(toNumber(recipe.get("columns"))));
    // The attribute is scaled by the density, so from here on the cell is in pixels, as are the
    // sizes of the images.
    const int cell = static_cast<int>(std::lround(toNumber(recipe.get("cell")) * stencil.density));
    if (cell < stencil.width * stencil.density) throw Error("the flags are larger than their cells");
    job.make = [=](const Job&, const Job::Images& images) -> Job::Contents {
        const int count = static_cast<int>(images.size() - first);
        // Rounds up: 7 flags in 3 columns need 3 rows.
        const int rows = (count + columns - 1) / columns;
        Image sheet(columns * cell, rows * cell);
        for (int i = 0; i < count; ++i) {
            // A copy, because the images are const and the next two steps change it. The stencil
            // comes last so that it acts on the finish too.
            Image flag = images[first + i];
            flag.overlay(images[1], 0, 0);
            flag.cut(images[0]);
            const int inset = (cell - flag.width()) / 2;
            // With 3 rows and 3 columns, flag 0 goes to the left of row 2, the last one, and flag
            // 4 to the middle of row 1.
            sheet.paste(flag, i % columns * cell + inset, (rows - 1 - i / columns) * cell + inset);
        }
        return {sheet.png(stencil.density)};
    };
    return job;
}

}  // namespace bake
