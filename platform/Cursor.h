#pragma once
// The hourglass pointer over the whole program. It is a state, not a count:
// BeginWait shows it, EndWait restores the default pointer, however often each
// was called. WaitCursor shows it for a scope and then puts back whatever state
// was there before, so scopes nest.

namespace platform {

void BeginWait();
void EndWait();
bool IsWaiting();

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool wasWaiting_;
};

} // namespace platform
