#pragma once
// Which of the recordset's rows the data sheet shows, and where: up to three
// runs of them, one after another in the view. View rows [0, head) are the
// recordset's rows [0, head); the next `mid` view rows its rows
// [midStart, midStart + mid), a page or two around a row jumped to in the
// middle; the last `tail` view rows its last `tail` rows. The rows between
// two runs (a gap) are not in the view yet. Runs that meet are one run: the
// head takes in a middle run it reaches, a middle run that reaches the tail
// becomes part of the tail, and with no gap left every row is in the head.
//
// Only the bookkeeping lives here; the model announces each change to the
// view around it (the view row a change inserts at is given before it).

class SheetRuns {
public:
    // Every row the view has is in the head (after a reset, or while the
    // rows grow from the start).
    void reset(long target, int head);

    long target() const { return target_; }
    int rows() const { return head_ + mid_ + tail_; }
    int head() const { return head_; }
    int mid() const { return mid_; }
    int tail() const { return tail_; }
    long midStart() const { return midStart_; }
    long midEnd() const { return midStart_ + mid_; }
    long tailStart() const { return target_ - tail_; }
    // True while rows after the head are shown before the rows up to them.
    bool hasGap() const { return mid_ > 0 || tail_ > 0; }
    // The recordset's rows between the head and the next run shown.
    long gapAfterHead() const { return (mid_ > 0 ? midStart_ : tailStart()) - head_; }

    // The recordset's row shown in a view row, and the view row showing a
    // recordset row (-1: none, or in a gap).
    long recordRow(int viewRow) const;
    int viewRow(long record) const;

    // The ways a row in a gap is brought into the view, and how many rows
    // each inserts (or removes and inserts): the one touching the fewest
    // rows is chosen.
    enum class Kind { None, GrowHead, MidDown, MidUp, TailUp, NewMid, ReplaceMid };
    struct Step {
        Kind kind = Kind::None;
        long start = 0;   // the first recordset row inserted
        int count = 0;    // the rows inserted
        int touched = 0;  // the rows inserted and removed
    };
    // `page` rows on the side the view will show: below the row where the
    // head grows, above it where a run grows upwards, both sides for a new
    // middle run (the view may come to it from above or below).
    Step plan(long record, int page) const;
    // The view row where `step`'s rows go (after the middle run's rows are
    // removed, for ReplaceMid).
    int insertionRow(const Step& step) const;

    // Each applies a step already announced to the view.
    void apply(const Step& step);
    void dropMid() { mid_ = 0; }
    void growHead(int count);

private:
    void join();

    long target_ = 0;
    int head_ = 0;
    int mid_ = 0;
    long midStart_ = 0;
    int tail_ = 0;
};
