#pragma once
// Sentences for a player who cannot see the screen well: what just
// happened on the board, said once by the screen reader (the page's polite
// live region). A host without a screen reader takes them and says nothing.
#include <string>
#include <vector>

namespace duelboard {

class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void Say(const std::string& sentence) = 0;
};

// Keeps every sentence said, for the tests.
class RecordingAnnouncer : public Announcer {
public:
    void Say(const std::string& sentence) override { said_.push_back(sentence); }
    const std::vector<std::string>& Said() const { return said_; }
    void Clear() { said_.clear(); }

private:
    std::vector<std::string> said_;
};

}  // namespace duelboard
