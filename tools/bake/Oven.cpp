/*
 * Runs just the jobs whose outputs no longer match their stamps. bakeTree() reads the stamps,
 * collects outdated jobs as orders, draws all their pictures in parallel, and then makes and
 * writes the outputs in parallel. Only that last phase changes the stamps from several threads,
 * under a lock. Afterwards orphans are removed before the stamps and the size table are written,
 * since both must list existing files alone.
 */
#include "tools/bake/Oven.h"

#include <fmt/core.h>

#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "tools/bake/Parallel.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSizeTable = "files.tsv";

/// For each output, the fingerprint of the job that made it and the size it had then.
using Stamps = std::map<std::string, std::string>;

Stamps readStamps(const Path& file) {
    Stamps stamps;
    // Without a stamp file the map stays empty, so each job that has outputs counts as outdated.
    std::istringstream lines(fs::exists(file) ? readFile(file) : "");
    for (std::string output, stamp; std::getline(lines, output, '\t') && std::getline(lines, stamp);) {
        stamps[output] = stamp;
    }
    return stamps;
}

void writeIfChanged(const Path& file, const std::string& text) {
    // Leaving an identical file alone also keeps its modification time.
    if (!fs::exists(file) || readFile(file) != text) writeFile(file, text);
}

void writeStamps(const Path& file, const Stamps& stamps) {
    std::string text;
    for (const auto& [output, stamp] : stamps) text += fmt::format("{}\t{}\n", output, stamp);
    writeIfChanged(file, text);
}

// Covers the baker itself, the recipe, and the name and key of each picture in order. A change to
// any of them gives a new key and makes the job run again.
std::string keyOf(const Job& job) {
    std::string all = bakerVersion() + job.recipe;
    for (const Picture& picture : job.pictures) all += picture.name + picture.key();
    return digest(all);
}

std::string stampOf(const std::string& key, const Path& file) {
    std::error_code missing;
    // For a missing file file_size sets the error code and returns the largest uintmax_t instead
    // of throwing, so the stamp cannot match one taken from a real file.
    return fmt::format("{} {}", key, fs::file_size(file, missing));
}

/// The game checks its files against this table at every launch.
void writeSizeTable(const Path& folder, const Stamps& stamps) {
    std::map<std::pair<std::string, std::string>, uintmax_t> rows;
    for (const auto& [output, stamp] : stamps) {
        std::string capitals = output;
        for (char& letter : capitals)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        // Rows sort by the upper-case name, so a.txt precedes B.txt although plain byte order says
        // otherwise. The real name in the key keeps apart two outputs that differ only in case.
        rows[{capitals, output}] = fs::file_size(folder / output);
    }
    std::string text;
    for (const auto& [names, size] : rows) text += fmt::format("res/{}\t{}\n", names.second, size);
    writeIfChanged(folder / kSizeTable, text);
}

void removeOrphans(const std::vector<Job>& jobs, const Path& folder, Stamps& stamps) {
    std::set<std::string> wanted;
    for (const Job& job : jobs) wanted.insert(job.outputs.begin(), job.outputs.end());
    // Only stamped files are candidates, so a file that no bake recorded is never deleted. A stamp
    // also goes when its file is missing, which writeSizeTable() relies on, as its file_size would
    // throw.
    std::erase_if(stamps, [&](const auto& stamp) {
        if (!wanted.contains(stamp.first)) fs::remove(folder / stamp.first);
        return !fs::exists(folder / stamp.first);
    });
}

/// A job that has to run, with its pictures once they are drawn.
struct Order {
    // Points into the caller's vector of jobs, which must stay unchanged while orders exist.
    const Job* job;
    std::string key;
    Job::Images images;
};

std::vector<Order> outdated(const std::vector<Job>& jobs, const Path& folder, const Stamps& stamps) {
    std::vector<Order> orders;
    for (const Job& job : jobs) {
        const std::string key = keyOf(job);
        // One stale output is enough to run the whole job. A job without outputs counts as fresh
        // and never runs.
        const bool fresh = std::ranges::all_of(job.outputs, [&](const std::string& output) {
            return stamps.contains(output) && stamps.at(output) == stampOf(key, folder / output);
        });
        if (!fresh) orders.push_back({&job, key});
    }
    return orders;
}

void drawPictures(std::vector<Order>& orders, Problems& problems) {
    // Pooling the pictures of all orders lets a job with many of them use every thread. The images
    // come back in the same order, so they are dealt out again by count.
    std::vector<const Picture*> pictures;
    for (const Order& order : orders) {
        for (const Picture& picture : order.job->pictures) pictures.push_back(&picture);
    }
    std::vector<Image> images = renderAll(pictures, problems);
    auto next = images.begin();
    for (Order& order : orders) {
        while (order.images.size() < order.job->pictures.size()) order.images.push_back(std::move(*next++));
    }
}

}  // namespace

std::vector<Image> renderAll(const std::vector<const Picture*>& pictures, Problems& problems) {
    // Sized up front so that each call writes its own slot and needs no lock.
    std::vector<Image> images(pictures.size());
    forEachInParallel(pictures.size(), [&](size_t i) {
        problems.attempt(pictures[i]->source + ": " + pictures[i]->name,
                         [&] { images[i] = pictures[i]->render(); });
    });
    return images;
}

size_t bakeTree(const std::vector<Job>& jobs, const Path& folder, Problems& problems) {
    // Appending an empty name and taking the parent drops a trailing slash: out and out/ both give
    // out.stamps.
    const Path stampFile = (folder / "").parent_path().string() + ".stamps";
    Stamps stamps = readStamps(stampFile);
    std::vector<Order> orders = outdated(jobs, folder, stamps);
    drawPictures(orders, problems);

    std::mutex stampLock;
    forEachInParallel(orders.size(), [&](size_t index) {
        const auto& [job, key, images] = orders[index];
        // Width 0 marks a picture that failed. The job's old stamps stay as they are, so the next
        // bake tries it again.
        if (std::ranges::any_of(images, [](const Image& image) { return image.width() == 0; })) return;
        problems.attempt(job->source, [&, &order = orders[index]] {
            const Job::Contents contents = order.job->make(*order.job, order.images);
            for (size_t i = 0; i < contents.size(); ++i) {
                const std::string& output = order.job->outputs[i];
                writeFile(folder / output, contents[i]);
                const std::lock_guard lock(stampLock);
                // Taken after the write, because the stamp includes the size of the file on disk.
                stamps[output] = stampOf(order.key, folder / output);
            }
        });
    });

    removeOrphans(jobs, folder, stamps);
    writeStamps(stampFile, stamps);
    writeSizeTable(folder, stamps);
    return orders.size();
}

}  // namespace bake
