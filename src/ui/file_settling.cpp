/*
 * Reads a file's stat data into samples and compares each new sample with the one the model was
 * loaded from and with the previous check's sample. loaded() is called after each load, and
 * check() is then called repeatedly with fresh samples of the same file.
 */
#include "ui/file_settling.h"

#include <QFile>
#include <sys/stat.h>

FileSample FileSample::of(const QString& path)
{
    FileSample s;
    struct stat st;
    // A missing file, a failed stat or anything other than a regular file gives the default
    // sample, with exists false.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

void FileSettling::loaded(const FileSample& sample)
{
    loadedSample = sample;
    haveCandidate = false;
}

FileSettling::Verdict FileSettling::check(const FileSample& now)
{
    if (now == loadedSample) {
        haveCandidate = false;
        return Verdict::Unchanged;
    }
    const bool stable = haveCandidate && now == candidate;
    candidate = now;
    haveCandidate = true;
    if (!stable || !now.exists || now.size == 0)
        return Verdict::Settling;
    haveCandidate = false;
    return Verdict::Ready;
}
