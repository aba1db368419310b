/*
 * Turns a source tree into a list of jobs, choosing by file extension what a file yields. planJobs
 * reads the kit folder first, because its templates and styles feed the reading of the other
 * files, and then hands those over one at a time. Jobs found in a single file go through add,
 * which checks and claims their outputs, while pictures bound for a sheet gather in a map until
 * finish turns them into sheet jobs. So finish comes last, and it empties the planner.
 */
#include "tools/bake/Planner.h"

#include <sstream>

#include "tools/bake/Sheets.h"
#include "tools/bake/Sounds.h"
#include "tools/bake/StyleLibrary.h"

namespace bake {
namespace {

/// What every source may draw on.
const Path kKitFolder = "kit";
/// Each folder inside it is a sheet.
const Path kSheetsFolder = "plist";

// The bytes travel in `recipe`, so making the output is just handing them back, with no capture
// and no picture.
Job verbatimJob(const Path& output, std::string bytes) {
    return {.outputs = {output.string()},
            .recipe = std::move(bytes),
            .make = [](const Job& job, const Job::Images&) { return Job::Contents{job.recipe}; }};
}

// Images arrive in the order of `job.pictures`, so index 0 is the one picture listed here.
Job pictureJob(const Picture& picture) {
    return {.outputs = {picture.name},
            .pictures = {picture},
            .make = [](const Job& job, const Job::Images& images) {
                return Job::Contents{images[0].png(job.pictures[0].density)};
            }};
}

/// The sheet that a file's pictures go on, or nothing when each is a file of its own.
Path sheetOf(const Path& file) {
    // For plist/ui/icons/ok.svg the folder is plist/ui/icons and the sheet plist/ui, so deeper
    // folders share one sheet. A file directly in plist, or outside it, gets an empty path.
    const Path folder = file.parent_path();
    if (folder.empty() || folder == kSheetsFolder || *folder.begin() != kSheetsFolder) return {};
    return kSheetsFolder / *std::next(folder.begin());
}

class Planner {
public:
    explicit Planner(Path root) : root_(std::move(root)) {}

    void readKit(const Path& file) {
        if (file.extension() == ".json") return styles_.adopt(readFile(root_ / file));
        if (file.extension() != ".art") return;
        std::vector<Element> elements = parseMarkup(readFile(root_ / file));
        // Takes the definitions out of the list, so whatever is left afterwards is refused.
        art_.adopt(elements);
        if (!elements.empty()) throw Error("the kit holds only <template> and <defs>");
    }

    void read(const Path& file) {
        // Set before any job is added, because add and claim use it to name the file behind a job
        // or a clash.
        source_ = (root_ / file).string();
        const Path kind = file.extension();
        if (kind == ".svg" || kind == ".art") {
            readArt(file);
        } else if (kind == ".json" && file.stem().has_extension()) {
            // The name needs two extensions: hud.layout.json becomes hud.layout, while a plain
            // hud.json falls through to the error below.
            add(verbatimJob(file.parent_path() / file.stem(), styles_.expand(readFile(source_))));
        } else if (kind == ".sound") {
            for (Job& job : soundJobs(file.parent_path(), art_.expand(parseMarkup(readFile(source_)))))
                add(std::move(job));
        } else if (kind == ".copy") {
            readCopyList(file.parent_path());
        } else {
            throw Error("not a kind of source; docs/ASSETS.md lists them");
        }
    }

    std::vector<Job> finish() {
        // Frames of one sheet can come from many files, so its job has to wait until now, and its
        // source is a folder.
        for (auto& [sheet, frames] : sheets_) {
            jobs_.push_back(frameSheetJob(sheet, std::move(frames)));
            jobs_.back().source = (root_ / sheet).string();
        }
        return std::move(jobs_);
    }

private:
    void readArt(const Path& file) {
        const Path sheet = sheetOf(file);
        // Creates the entry even if the file yields no frames, so the sheet is still made.
        if (!sheet.empty()) sheets_[sheet];
        std::vector<Element> elements = parseMarkup(readFile(source_));
        if (file.extension() == ".svg") {
            if (elements.size() != 1) throw Error("expected one <svg>");
            elements[0].attributes.emplace_back("name", file.stem().string());
        }
        // A copy keeps the file's own definitions from reaching the files read after it.
        ArtLibrary art = art_;
        art.adopt(elements);
        // Fonts and flag sheets become jobs of their own and leave the list. Their outputs land
        // beside the source, even inside the folder of a sheet.
        std::erase_if(elements, [&](const Element& element) {
            const auto job = element.tag == "font"    ? bitmapFontJob
                             : element.tag == "flags" ? flagSheetJob
                                                      : nullptr;
            if (job != nullptr) add(job(file.parent_path() / element.get("name"), element, art));
            return job != nullptr;
        });
        for (Picture& picture : art.pictures(elements)) {
            if (sheet.empty()) {
                picture.name = (file.parent_path() / picture.name).string();
                add(pictureJob(picture));
            } else {
                // Frame names must be unique across all sheets, not just within one. The prefix
                // keeps them apart from output paths, which share the map.
                claim("the frame " + picture.name);
                picture.source = source_;
                sheets_[sheet].push_back(std::move(picture));
            }
        }
    }

    void readCopyList(const Path& folder) {
        std::istringstream lines(readFile(source_));
        for (std::string line; std::getline(lines, line);) {
            // In the folder ui, "a.png art/b.png # note" copies art/b.png to ui/a.png. The second
            // path is read as written, not below `folder`.
            const std::vector<std::string> words = splitWords(line.substr(0, line.find('#')));
            if (words.empty()) continue;
            if (words.size() != 2) throw Error("expected a name and a path: " + line);
            add(verbatimJob(folder / words[0], readFile(words[1])));
        }
    }

    void add(Job job) {
        for (const std::string& output : job.outputs) {
            // Two dots in a row are refused anywhere, even inside a name such as a..b.
            if (Path(output).is_absolute() || output.find("..") != output.npos)
                throw Error(output + " is outside the tree");
            claim(output);
        }
        job.source = source_;
        for (Picture& picture : job.pictures) picture.source = source_;
        jobs_.push_back(std::move(job));
    }

    void claim(const std::string& name) {
        // An existing entry is left alone, so `owner` is the first file that claimed the name.
        const auto [owner, isNew] = owners_.emplace(name, source_);
        if (!isNew) throw Error(name + " is also made by " + owner->second);
    }

    Path root_;
    std::string source_;  ///< The file being read.
    ArtLibrary art_;
    StyleLibrary styles_;
    std::map<Path, std::vector<Picture>> sheets_;
    std::map<std::string, std::string> owners_;
    std::vector<Job> jobs_;
};

}  // namespace

std::vector<Job> planJobs(const Path& root, Problems& problems) {
    Planner planner(root);
    std::vector<Path> files = listFiles(root);
    std::erase_if(files, [](const Path& file) { return file.filename().string().starts_with('.'); });
    // The kit must be complete before the second loop, whose files draw on it. When a file fails,
    // the jobs it had already added stay in the plan.
    for (const Path& file : files) {
        if (*file.begin() == kKitFolder)
            problems.attempt((root / file).string(), [&] { planner.readKit(file); });
    }
    for (const Path& file : files) {
        if (*file.begin() != kKitFolder)
            problems.attempt((root / file).string(), [&] { planner.read(file); });
    }
    return planner.finish();
}

}  // namespace bake
