/*
 * Tracks which of target_ records a sheet shows, as a head run from record 0, an optional middle
 * run and a tail run up to the last record, and converts between view rows and records. To show a
 * missing record, take a step from plan, ask insertionRow for its place while the runs are still
 * unchanged, then call apply.
 */
#include "app/SheetRuns.h"

#include <algorithm>

void SheetRuns::reset(long target, int head)
{
    target_ = target;
    head_ = head;
    mid_ = 0;
    midStart_ = 0;
    tail_ = 0;
}

// With a head of 100, 20 middle rows from record 500 and a tail from record 990, view row 105 is
// record 505 and view row 125 is record 995.
long SheetRuns::recordRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= rows())
        return -1;
    if (viewRow < head_)
        return viewRow;
    if (viewRow < head_ + mid_)
        return midStart_ + (viewRow - head_);
    return tailStart() + (viewRow - head_ - mid_);
}

int SheetRuns::viewRow(long record) const
{
    if (record < 0 || record >= target_)
        return -1;
    if (record < head_)
        return int(record);
    if (mid_ > 0 && record >= midStart_ && record < midEnd())
        return head_ + int(record - midStart_);
    if (record >= tailStart())
        return head_ + mid_ + int(record - tailStart());
    return -1;
}

// Picks the step that inserts and removes the fewest rows. With a head of 100, no other runs, 1000
// records and a page of 20, record 110 costs 31 rows as GrowHead or NewMid; GrowHead wins as the
// first listed.
SheetRuns::Step SheetRuns::plan(long record, int page) const
{
    Step best;
    if (record < 0 || record >= target_ || viewRow(record) >= 0)
        return best;
    page = std::max(page, 0);
    // Ties go to the step listed first: one insertion next to rows already
    // shown rather than a run of its own.
    auto consider = [&best](Kind kind, long start, long end, int removed) {
        const long count = end - start;
        if (count <= 0)
            return;
        const long touched = count + removed;
        if (best.kind == Kind::None || touched < best.touched)
            best = Step{kind, start, int(count), int(touched)};
    };
    // A run of its own, a page on both sides, never over rows shown after it.
    const long low = record - page;
    const long high = std::min(record + 1 + page, tailStart());
    if (mid_ > 0 && record < midStart_) {
        consider(Kind::GrowHead, head_, std::min(record + 1 + page, midStart_), 0);
        consider(Kind::MidDown, std::max<long>(head_, low), midStart_, 0);
        consider(Kind::ReplaceMid, std::max<long>(head_, low), high, mid_);
    } else if (mid_ > 0) {
        consider(Kind::MidUp, midEnd(), std::min(record + 1 + page, tailStart()), 0);
        consider(Kind::TailUp, std::max(midEnd(), low), tailStart(), 0);
        consider(Kind::ReplaceMid, std::max<long>(head_, low), high, mid_);
    } else {
        consider(Kind::GrowHead, head_, std::min(record + 1 + page, tailStart()), 0);
        consider(Kind::TailUp, std::max<long>(head_, low), tailStart(), 0);
        consider(Kind::NewMid, std::max<long>(head_, low), high, 0);
    }
    return best;
}

int SheetRuns::insertionRow(const Step& step) const
{
    switch (step.kind) {
    case Kind::MidUp:
    case Kind::TailUp:
        return head_ + mid_;
    default:
        return head_;
    }
}

void SheetRuns::apply(const Step& step)
{
    switch (step.kind) {
    case Kind::None:
        return;
    case Kind::GrowHead:
        head_ += step.count;
        break;
    case Kind::MidDown:
        midStart_ -= step.count;
        mid_ += step.count;
        break;
    case Kind::MidUp:
        mid_ += step.count;
        break;
    case Kind::TailUp:
        tail_ += step.count;
        break;
    case Kind::NewMid:
    case Kind::ReplaceMid:
        midStart_ = step.start;
        mid_ = step.count;
        break;
    }
    join();
}

// The count must not carry the head past midStart_, since join merges only runs that meet exactly.
void SheetRuns::growHead(int count)
{
    head_ += count;
    join();
}

// Merges runs that have met, so that a full sheet ends as one head run. The head takes the middle
// first; a middle that filled the whole gap then lets the last test add the tail.
void SheetRuns::join()
{
    if (mid_ > 0 && midStart_ == head_) {
        head_ += mid_;
        mid_ = 0;
    }
    if (mid_ > 0 && midEnd() == tailStart()) {
        tail_ += mid_;
        mid_ = 0;
    }
    if (mid_ == 0)
        midStart_ = 0;
    if (mid_ == 0 && head_ + tail_ >= target_) {
        head_ += tail_;
        tail_ = 0;
    }
}
