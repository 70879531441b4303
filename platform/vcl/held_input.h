// Input a form keeps back while one of its controls waits for something
// the input after it depends on: an edit's paste whose text is still on its
// way. While a control waits, a pointer press is held, and so is whatever
// comes after a held press (its moves and release, keys, typed text), so
// that input applies in the order it came, as if the wait had been none: a
// click on a button after Ctrl+V acts on the pasted text. Once nothing
// waits, the held input is replayed in order; a replayed input that makes a
// control wait again stops the replay until that wait ends too. The waits
// are bounded (a paste by the clipboard's deadline).
#pragma once

#include <deque>
#include <functional>
#include <vector>

class TControl;

class HeldInput {
public:
    // `control` waits, until Done.
    void Wait(const TControl& control);
    // `control` waits no more (done, or given up).
    void Done(const TControl& control);
    // `subtree` and what lies in it are going away: none of them waits.
    void Forget(const TControl& subtree);
    bool Waiting() const { return !waiting_.empty(); }
    // Whether input is held: all input that comes now is held after it.
    bool Holding() const { return !held_.empty(); }

    void Hold(std::function<void()> input) { held_.push_back(std::move(input)); }
    // Runs the held input in order while nothing waits. Called again from
    // inside a replayed input (which ended a wait at once), it leaves the
    // rest to the replay under way.
    void Replay();

private:
    std::vector<const TControl*> waiting_;
    std::deque<std::function<void()>> held_;
    bool replaying_ = false;
};
