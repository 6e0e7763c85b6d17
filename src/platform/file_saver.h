#pragma once
// Handing a file the app made (an export of the history) to the user: the
// window program writes it into the user's documents folder, the browser
// offers it as a download (and to the share sheet where there is one).
// The app names the file; the host alone decides where it goes, so no path
// from outside input is ever written to.
#include <string>
#include <vector>

namespace duelboard {

class FileSaver {
public:
    virtual ~FileSaver() = default;
    // `name` is a plain file name made by the app (no folder part). True
    // with `*where` the place to tell the user (a path, or the name of the
    // download); false with `*where` saying why.
    virtual bool Save(const std::string& name, const std::string& mimeType, const std::string& content,
                      std::string* where) = 0;
};

// Writes into one folder, created when missing; refuses a name with a folder
// part. The window program's saver, over the documents folder.
class FolderSaver : public FileSaver {
public:
    explicit FolderSaver(std::string folder) : folder_(std::move(folder)) {}
    bool Save(const std::string& name, const std::string& mimeType, const std::string& content,
              std::string* where) override;

private:
    std::string folder_;
};

// Keeps every file it is given (the driver's and the tests' saver).
class MemorySaver : public FileSaver {
public:
    struct File {
        std::string name, mimeType, content;
    };
    bool Save(const std::string& name, const std::string& mimeType, const std::string& content,
              std::string* where) override;
    const std::vector<File>& Files() const { return files_; }

private:
    std::vector<File> files_;
};

// The user's documents folder: XDG_DOCUMENTS_DIR of the user-dirs file
// ($XDG_CONFIG_HOME or ~/.config), else $HOME/Documents; empty without a home.
std::string DocumentsFolder();
// Whether `name` is a plain file name: no slash, not "." or "..", no NUL.
bool PlainFileName(const std::string& name);

}  // namespace duelboard
