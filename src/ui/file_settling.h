#pragma once

#include <QString>
#include <cstdint>

// What the file system says about a file at one moment: whether it is
// there, its inode, size and modification time (nanoseconds).
struct FileSample {
    bool exists = false;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;

    static FileSample of(const QString& path);
    bool operator==(const FileSample&) const = default;
};

// Decides when a file that is being written has settled: a file is taken
// once two checks in a row found it the same, present and not empty. A file
// caught between a truncation and the end of its writing changes between the
// checks or is empty, and is checked again.
class FileSettling {
public:
    enum class Verdict { Unchanged, Settling, Ready };

    // The state the loaded model was made from.
    void loaded(const FileSample& sample);
    // One check. Unchanged: the file is as it was loaded; Settling: check
    // again later; Ready: load it now.
    Verdict check(const FileSample& now);
    // Forgets the sample of the previous check (a new round of checks).
    void restart() { haveCandidate = false; }

private:
    FileSample loadedSample;
    FileSample candidate;
    bool haveCandidate = false;
};
