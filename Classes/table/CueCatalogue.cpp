#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "Classes/state/CryptoUtils.h"
#include "Classes/state/Deployment.h"
#include "Classes/state/GameEvents.h"
#include "Classes/state/TarUtils.h"
#include "Classes/table/Cue.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventHub.h"
#include "engine/io/Files.h"
#include "engine/io/Gzip.h"
#include "engine/io/Http.h"

using namespace engine;

std::vector<CueInfo> Cue::cueList;

namespace {

/// Beside downloaded art: the MD5 of the address that it came from.
constexpr const char* kVersionFile = "version";

struct BuiltInCue {
    int level;
    const char* name;
    int rating;
    int price;
};

/// By id.
constexpr BuiltInCue kBuiltInCues[] = {
    {0, "Normal", 100, 0},           {1, "Dark Earl", 110, 999},
    {1, "Snake Dance", 120, 1999},   {1, "You Happy", 130, 2999},
    {1, "Tears of Hell", 140, 3999}, {1, "Noble Light Luxury", 150, 4999},
    {2, "Lucky Cat", 160, 5999},     {2, "Wand of Dragon Power", 170, 6999},
    {2, "City of Sky", 180, 7999},   {3, "Future Warrior", 190, 8999},
    {3, "Ghost Flower", 200, 9999},
};

/// Ample for the tar image of the most files and bytes that art may hold: each of its entries adds a
/// header and at most a block of padding, 100 KiB for the most entries.
constexpr std::size_t kMaxArtImageBytes = 2 * Cue::kMaxArtBytes;
/// The most that such an image takes in gzip: stored blocks add 5 bytes to each 64 KiB, and the stream's
/// header and trailer a few more. A longer download is cut off as it comes, so that the art of many cues
/// cannot fill the memory while it downloads.
constexpr std::size_t kMaxArchiveBytes = kMaxArtImageBytes + kMaxArtImageBytes / 1024;

std::set<int> downloadsInProgress;
/// Addresses that gave no archive that unpacks, in this run: none is fetched again before the next.
std::set<std::string> failedArchives;

void announceDownload(int id, bool unpacked) {
    events().emit(GameEvents::kDownloadCsb, GameEvents::CueDownload{unpacked ? 0 : -1, id});
}

std::vector<CueInfo> makeBuiltInList() {
    std::vector<CueInfo> list;
    for (const auto& [level, name, rating, price] : kBuiltInCues) {
        const int id = static_cast<int>(list.size());
        const std::string url = fmt::format("{}/res/cue_{:02}.tar.gz", deployment().cueArchiveBase, id);
        list.push_back({id, level, name, url, rating, rating, rating, price});
    }
    return list;
}

template <class List>
auto* findCue(List& list, int id) {
    const auto found = std::ranges::find(list, id, &CueInfo::id);
    return found == list.end() ? nullptr : &*found;
}

/// Replaces the cue's downloaded art. The version file comes last, so that partial art is fetched again.
bool unpack(std::string_view archive, int id, const std::string& url) {
    const auto image = isGzip(archive) ? gunzip(archive, kMaxArtImageBytes) : std::nullopt;
    if (!image || !TarUtils::isTar(*image)) {
        log("Refused the archive of cue {}: it is not a tar image of at most {} bytes in gzip", id,
            kMaxArtImageBytes);
        return false;
    }
    if (const auto [count, bytes] = TarUtils::measure(*image);
        count > Cue::kMaxArtFiles || bytes > Cue::kMaxArtBytes) {
        log("Refused the archive of cue {}: it holds {} files of {} bytes, more than {} files or {} bytes",
            id, count, bytes, Cue::kMaxArtFiles, Cue::kMaxArtBytes);
        return false;
    }

    const std::string directory = Cue::getTexturePath(CueInfo::Type::Downloaded, id);
    std::error_code error;
    std::filesystem::remove_all(directory, error);
    const TarUtils::Extraction extraction = TarUtils::extractAll(*image, directory);
    log("extract {} files for tar.(cue id: {})", extraction.files, id);

    const std::string version = directory + kVersionFile;
    if (extraction.files > 0 && extraction.complete && files().write(version, CryptoUtils::GetMD5(url))) {
        return true;
    }
    // The archive may have brought a file of that name.
    files().remove(version);
    return false;
}

}  // namespace

const std::vector<CueInfo>& Cue::localCueList() {
    static const std::vector<CueInfo> list = makeBuiltInList();
    return list;
}

void Cue::restoreDefaultCueList() {
    cueList = localCueList();
}

CueInfo* Cue::getCueInfoById(int id) {
    return findCue(cueList, id);
}

std::string Cue::getTexturePath(CueInfo::Type type, int id) {
    if (type == CueInfo::Type::BuiltIn) return fmt::format("res/local/cue/{}/", id);
    return fmt::format("{}cue/{}/", files().writableDirectory(), id);
}

std::string Cue::getTexturePath(const CueInfo& cue) {
    return getTexturePath(cue.type, cue.id);
}

std::string Cue::getCsbPath(const CueInfo& cue) {
    return getTexturePath(cue) + "cue.csb";
}

bool Cue::isCorrectVersion(const CueInfo& cue) {
    if (cue.type == CueInfo::Type::Downloaded) {
        return files().read(getTexturePath(cue) + kVersionFile) == CryptoUtils::GetMD5(cue.url);
    }
    const CueInfo* builtIn = findCue(localCueList(), cue.id);
    return !builtIn || builtIn->url == cue.url;
}

bool Cue::isCueDataDownload(const CueInfo& cue) {
    return files().exists(getCsbPath(cue)) && isCorrectVersion(cue);
}

void Cue::downloadCueFile(const CueInfo& cue, bool inBackground) {
    // Told at a later tick, as a download would be.
    if (failedArchives.contains(cue.url))
        return scheduler().post([id = cue.id] { announceDownload(id, false); });
    if (!downloadsInProgress.insert(cue.id).second) {
        if (!inBackground) http::hurry(cue.url);
        return;
    }
    http::send(
        {.url = cue.url, .download = true, .background = inBackground, .maxResponseBytes = kMaxArchiveBytes},
        [id = cue.id, url = cue.url](const http::Response& response) {
            const bool unpacked = response.ok && unpack(response.body, id, url);
            if (!unpacked && !response.calledOff) failedArchives.insert(url);
            downloadsInProgress.erase(id);
            announceDownload(id, unpacked);
        });
}

void Cue::downloadAllCueFile(bool inBackground) {
    for (CueInfo& cue : cueList) {
        if (isCueDataDownload(cue)) continue;
        cue.type = CueInfo::Type::Downloaded;
        downloadCueFile(cue, inBackground);
    }
}
