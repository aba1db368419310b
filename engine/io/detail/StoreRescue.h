#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A key and its value, as the store keeps them.
struct StoreRecord {
    std::string key;
    std::string value;
};

/// A regular file, opened for reading; -1, with `error` set, for anything else or a link when `followLink`
/// is false. The open does not wait, as it would for a FIFO, and then the descriptor's own file is looked
/// at, which no rename can change.
int openRegularFile(const std::string& path, int& error, bool followLink = true);

/// Copies the store file, and any journal beside it, to `<stem>.damaged-YYYYMMDD-HHMMSS<ext>` in the same
/// folder, at that moment in UTC, with "-2", "-3"... before the extension when that name is taken. Each copy
/// and then the folder are synced before this returns, so the copy outlives a crash. The original is left
/// as it was. The copy's path, or "" with `error` set to the errno of the failure, when nothing is kept.
std::string keepCopy(const std::string& path, std::int64_t wallSeconds, int& error);

/// A name beside the store, the path and the suffix, for a file of the store's own while it is made: the
/// first of `<path><suffix>`, `<path><suffix>-2`... that is free or holds a regular file, which is then
/// removed with its journals as what a crash left. "" when something else holds every such name.
std::string scratchBeside(const std::string& path, std::string_view suffix);

/// Removes such a file and its journals.
void removeScratch(const std::string& name);

/// Removes the journals beside the store file, so that none is ever rolled into another file of its
/// name. False, with `error` set, when one of them stays.
bool removeJournals(const std::string& path, int& error);

/// Syncs the file, or the folder, at the path. False, with `error` set, when the disk may not hold it.
bool syncPath(const std::string& path, int& error);

/// Hands `take` each record that can still be read from a damaged store, one at a time, until it returns
/// false. The store is read in place, read only, as the store's own connection reads it: through a
/// write-ahead log beside it that holds frames, which is never folded into the file, and past a rollback
/// journal. Its keys are gathered by several routes, forwards and backwards through the table and through the
/// key's index, and each value is then read on its own, so a damaged or missing page loses only what lies on
/// it, also in a file shorter than its header says. Beyond the keys, only the value at hand is held in
/// memory. A key that another program wrote in another storage class is handed on as the text of its bytes,
/// unless a text key of the same bytes is held; a key of NULL names no record.
void readWhatRemains(const std::string& path, const std::function<bool(StoreRecord&&)>& take);

/// Whether the store file at the path, read in place and unchanged as `readWhatRemains` reads it, holds each
/// of the records with the same bytes. False for a file from which they cannot be read.
bool holdsRecords(const std::string& path, const std::vector<StoreRecord>& records);

/// What `holdWhatRemains` holds of a store, and how many of the records that could be read it let go.
struct HeldRecords {
    std::vector<StoreRecord> records;
    std::size_t left = 0;
};

/// The smallest of the records that can still be read, held in memory, as many as come to at most
/// `mostBytes` of keys and values in all; the largest are let go until the rest fit. Beside those, only the
/// record at hand is held.
HeldRecords holdWhatRemains(const std::string& path, std::size_t mostBytes);

}  // namespace engine
