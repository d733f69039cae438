/*
 * Runs exportVrml against real files in a temporary folder to check how the world lands on disk. A
 * new file gets the umask's permissions, and an existing one is replaced with its mode kept. A
 * link or a pipe is written through to what it names. Failures are reported with their cause in
 * the result's error text and leave the old target as it was. These failures include a missing or
 * read-only folder, a folder in place of the file, a read-only file and a failed write. Two more
 * tests use /dev/full to see write errors reported, once through exportVrml and once through
 * DescriptorBuffer directly.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/file_text.h"
#include "export/replacing_file.h"
#include "export/vrml_export.h"
#include "export_test_items.h"

namespace fs = std::filesystem;

namespace {

// A fresh empty folder for one test, removed afterwards.
class ExportFolder : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place and creates a folder with a unique name; a null result
    // fails the setup and so the test.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ravlo-export-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // Owner permissions are restored first so remove_all can clear a folder that a test made
        // read-only; the error_code overloads keep cleanup from throwing.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder, ec);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // Returns the names of all entries, sorted, so a test can compare the whole folder and see
    // that no temporary or extra file is left behind.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode, so the file holds exactly these bytes.
    std::ofstream(path, std::ios::binary) << text;
}

// A track item that writes a lot: more than one buffer of the file writer.
class BulkyItem : public CTrackObj {
public:
    explicit BulkyItem(LayoutTables& tables) : CTrackObj(tables) {}
    // 40000 lines of 99 characters plus a newline make 4,000,000 bytes, far past the 64 KiB limit
    // that FailedWriteKeepsTheOldFile sets.
    std::ostream& writeVrml(std::ostream& out, OutlineVertices&) override
    {
        const std::string line(99, '#');
        for (int i = 0; i < 40000; ++i)
            out << line << "\n";
        return out;
    }
};

} // namespace

TEST_F(ExportFolder, WritesANewFileAndLeavesNothingElse)
{
    DocumentBuilder b;
    const std::string target = path("world.wrl");
    // The world's title is the target path, and its info names the layout path as given; a Created
    // line follows, so only the text up to that line is compared.
    const VrmlExportResult r = exportVrml(b.doc, target, "/plans/a.mrv");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.error.empty());
    const std::string text = fileText(target);
    EXPECT_TRUE(text.starts_with("#VRML V2.0 utf8\n\nWorldInfo{\n title \"" + target +
                                 "\"\n info [\n"
                                 "  \"Layout file : /plans/a.mrv\",\n  \"Created : "))
        << text;
    EXPECT_TRUE(text.ends_with("Collision {\n children[\n ]\n}\n\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"world.wrl"});
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once. A new file
    // should get 0666 without those bits, e.g. 0644 under umask 022.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "a new file gets the usual permissions";
}

TEST_F(ExportFolder, ReplacesAnExistingFileKeepingItsPermissions)
{
    DocumentBuilder b;
    const std::string target = path("world.wrl");
    writeFile(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const VrmlExportResult r = exportVrml(b.doc, target, "a.mrv");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(fileText(target).starts_with("#VRML V2.0 utf8\n"));
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mode set before the export, 0640, survives the replacement, and the folder holds only
    // the target afterwards.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"world.wrl"});
}

TEST_F(ExportFolder, MissingFolderIsReported)
{
    DocumentBuilder b;
    const std::string target = path("no-such-folder/world.wrl");
    // The error names the target path and the system's message for a missing path, and nothing is
    // created in the folder that does exist.
    const VrmlExportResult r = exportVrml(b.doc, target, "a.mrv");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(target), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("No such file or directory"), std::string::npos) << r.error;
    EXPECT_TRUE(entries().empty());
}

TEST_F(ExportFolder, ReadOnlyFileStaysUntouched)
{
    DocumentBuilder b;
    const std::string target = path("world.wrl");
    writeFile(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
    // A target without write permission is refused with a message containing read-only; the old
    // text stays and nothing else appears beside it.
    const VrmlExportResult r = exportVrml(b.doc, target, "a.mrv");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("read-only"), std::string::npos) << r.error;
    EXPECT_EQ(fileText(target), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"world.wrl"});
}

// Run by the superuser, who may write anywhere, the export runs as the
// unprivileged user "nobody" for as long as this lives.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        // Uses seteuid and not setuid, so the saved user id stays 0 and the destructor can switch
        // back. Outside root nothing changes and dropped_ stays false.
        if (geteuid() == 0)
            dropped_ = seteuid(65534) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (dropped_)
            EXPECT_EQ(seteuid(0), 0);
    }
    // True when the effective user is not root, either from the start or after dropping.
    bool ordinary() const { return geteuid() != 0; }

private:
    bool dropped_ = false;
};

TEST_F(ExportFolder, ReadOnlyFolderIsReported)
{
    DocumentBuilder b;
    const std::string target = path("world.wrl");
    writeFile(target, "old contents");
    // 0555 lets the folder be read and entered but takes away writing, so no entry can be added or
    // removed there.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    VrmlExportResult r;
    {
        // The inner block ends the drop before the checks and before TearDown; if the ASSERT
        // returns early, the destructor still switches back.
        AsOrdinaryUser user;
        ASSERT_TRUE(user.ordinary());
        r = exportVrml(b.doc, target, "a.mrv");
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
    EXPECT_EQ(fileText(target), "old contents");
}

TEST_F(ExportFolder, FolderAsTargetIsReported)
{
    DocumentBuilder b;
    // A folder sits where the file should go; the export reports it and leaves the folder in
    // place.
    fs::create_directory(folder / "world.wrl");
    const VrmlExportResult r = exportVrml(b.doc, path("world.wrl"), "a.mrv");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("folder"), std::string::npos) << r.error;
    EXPECT_TRUE(fs::is_directory(folder / "world.wrl"));
}

TEST_F(ExportFolder, WriteThroughALinkReplacesTheLinkedFile)
{
    DocumentBuilder b;
    writeFile(path("real.wrl"), "old contents");
    // The relative link points to real.wrl in the same folder; after the export the link is still
    // a link and the file it names holds the new world.
    fs::create_symlink("real.wrl", folder / "link.wrl");
    const VrmlExportResult r = exportVrml(b.doc, path("link.wrl"), "a.mrv");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.wrl"));
    EXPECT_TRUE(fileText(path("real.wrl")).starts_with("#VRML V2.0 utf8\n"));
}

TEST_F(ExportFolder, FailedWriteKeepsTheOldFile)
{
    // The file size limit makes writes past 64 KiB fail (EFBIG) the way a
    // full disk would.
    DocumentBuilder b;
    b.layer(0, true);
    // The bulky item becomes the document's list of track items, so its output alone makes the
    // world far larger than the limit.
    auto* bulky = new BulkyItem(b.doc.tables);
    b.doc.trackItems = bulky;
    const std::string target = path("world.wrl");
    writeFile(target, "old contents");

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    // A write past the limit would otherwise raise SIGXFSZ and end the process; with the signal
    // ignored, the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const VrmlExportResult r = exportVrml(b.doc, target, "a.mrv");
    // The limit and the handler are restored right after the export and before any check, so
    // fileText and later tests can write freely.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("writing failed"), std::string::npos) << r.error;
    EXPECT_EQ(fileText(target), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"world.wrl"});
}

// A pipe is written into as it is: whoever reads it gets the whole world, and
// it stays a pipe.
TEST_F(ExportFolder, PipeTargetIsWrittenInPlace)
{
    DocumentBuilder b;
    const std::string pipe = path("world.fifo");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing blocks until a reader opens it, so the reader runs in its own
    // thread and reads to end of file while the export writes.
    std::thread reader([&] { received = fileText(pipe); });
    const VrmlExportResult r = exportVrml(b.doc, pipe, "a.mrv");
    reader.join();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(received.starts_with("#VRML V2.0 utf8\n")) << received.substr(0, 40);
    EXPECT_TRUE(fs::is_fifo(pipe));
    // No temporary file appears beside the pipe.
    EXPECT_EQ(entries(), std::vector<std::string>{"world.fifo"});
}

TEST(ExportDevice, WriteFailureOfADeviceIsReported)
{
    // /dev/full can be opened but fails every write with ENOSPC; where it cannot be written the
    // test is skipped.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    DocumentBuilder b;
    const VrmlExportResult r = exportVrml(b.doc, "/dev/full", "a.mrv");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("writing failed"), std::string::npos) << r.error;
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    // The path is still a character device, so the export did not put a file in its place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(DescriptorBuffer, RemembersTheFirstWriteError)
{
    const int fd = ::open("/dev/full", O_WRONLY);
    if (fd < 0)
        GTEST_SKIP() << "no /dev/full";
    DescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    out << "some text";
    // The nine bytes stay in the buffer, so nothing has been written to the descriptor yet.
    EXPECT_EQ(buffer.error(), 0) << "still in the buffer";
    out.flush();
    // The flush sends the bytes to /dev/full; the write fails with ENOSPC, the buffer keeps that
    // errno and the stream goes bad.
    EXPECT_EQ(buffer.error(), ENOSPC);
    EXPECT_TRUE(out.bad());
    ::close(fd);
}
