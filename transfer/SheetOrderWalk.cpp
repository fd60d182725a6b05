#include "transfer/SheetOrderWalk.h"
#include "store/Statement.h"
#include "transfer/Exporter.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>

namespace transfer {

using store::Statement;

namespace {

constexpr uint32_t kNone = UINT32_MAX;       // no headword wanted, or an ID that names none
constexpr uint32_t kWanted = UINT32_MAX - 1; // wanted, not (yet) found

std::string_view textOf(sqlite3_stmt* st, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return {text ? text : "", size_t(sqlite3_column_bytes(st, column))};
}

// A held text: its length, seven bits a byte, then its bytes, so a place
// needs one offset alone.
void putText(std::string& to, std::string_view text)
{
    size_t n = text.size();
    do {
        const char low = char(n & 0x7f);
        n >>= 7;
        to += n ? char(low | 0x80) : low;
    } while (n);
    to.append(text);
}

std::string_view getText(const std::string& from, uint32_t& at)
{
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = static_cast<unsigned char>(from[at++]);
        n |= size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
    }
    const std::string_view text(from.data() + at, n);
    at += uint32_t(n);
    return text;
}

} // namespace

SheetOrderWalk::SheetOrderWalk(const store::ConnectionPtr& conn, bool streak, qint64 partRows)
    : conn_(conn), streak_(streak), partRows_(std::max<qint64>(1, partRows))
{
}

// The part's rows are chosen in the statement itself, so SQLite reads the
// columns of those rows alone.
void SheetOrderWalk::wantedHead(sqlite3_context* cx, int, sqlite3_value** v)
{
    const auto* w = static_cast<const SheetOrderWalk*>(sqlite3_user_data(cx));
    const qint64 k = sqlite3_value_int64(v[0]) - w->minId_;
    sqlite3_result_int(cx, k >= 0 && size_t(k) < w->headOf_.size() && w->headOf_[size_t(k)] == kWanted);
}

void SheetOrderWalk::wantedDefinition(sqlite3_context* cx, int, sqlite3_value** v)
{
    const auto* w = static_cast<const SheetOrderWalk*>(sqlite3_user_data(cx));
    const qint64 k = sqlite3_value_int64(v[0]) - w->minDefId_;
    const uint32_t place = k >= 0 && size_t(k) < w->placeOf_.size() ? w->placeOf_[size_t(k)] : kNone;
    sqlite3_result_int(cx, place >= w->partFrom_ && place < w->partTo_);
}

SheetOrderWalk::~SheetOrderWalk()
{
    for (const char* name : {"quillon_export_head", "quillon_export_definition"})
        sqlite3_create_function_v2(conn_->handle(), name, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (snapshot_) {
        try {
            snapshot_->commit();   // it only read
        } catch (...) {
        }
    }
}

std::unique_ptr<SheetOrderWalk> SheetOrderWalk::open(const store::ConnectionPtr& conn, bool streak, qint64 partRows)
{
    std::unique_ptr<SheetOrderWalk> walk(new SheetOrderWalk(conn, streak, partRows));
    walk->snapshot_.emplace(conn);
    constexpr int flags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
    const bool functions =
        sqlite3_create_function_v2(conn->handle(), "quillon_export_head", 1, flags, walk.get(), &wantedHead, nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(conn->handle(), "quillon_export_definition", 1, flags, walk.get(), &wantedDefinition, nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!functions || !walk->readOrder())
        return nullptr;
    return walk;
}

namespace {

QVariant ends(const store::ConnectionPtr& conn, const char* sql)
{
    Statement st(conn, QString::fromLatin1(sql));
    st.step();
    return sqlite3_column_type(st.get(), 0) == SQLITE_INTEGER ? st.column(0) : QVariant();
}

} // namespace

bool SheetOrderWalk::readOrder()
{
    // Each of these is read from one end of an index; the four in one
    // statement would scan the table.
    const QVariant minId = ends(conn_, "SELECT min(ID) FROM Definitions"),
                   maxId = ends(conn_, "SELECT max(ID) FROM Definitions"),
                   minDef = ends(conn_, "SELECT min(DefID) FROM Definitions"),
                   maxDef = ends(conn_, "SELECT max(DefID) FROM Definitions");
    if (!minDef.isValid()) {
        maxDefinitions_ = 0;
        return true;   // no definitions
    }
    // An ID that is not a whole number (another program wrote it) names no
    // headword, and the join leaves it out; a text one sorts last.
    if (!minId.isValid() || !maxId.isValid())
        return false;
    minId_ = minId.toLongLong();
    minDefId_ = minDef.toLongLong();
    const qint64 idSpan = maxId.toLongLong() - minId_ + 1, defSpan = maxDef.toLongLong() - minDefId_ + 1;
    // The IDs spread too thinly: the arrays would outweigh the join's time.
    Statement counted(conn_, QStringLiteral("SELECT count(*) FROM Definitions"));
    counted.step();
    const qint64 count = counted.columnInt64(0), roomy = 4 * count + 4096;
    if (idSpan <= 0 || defSpan <= 0 || idSpan > roomy || defSpan > roomy || count >= qint64(kWanted))
        return false;
    order_.reserve(size_t(count));

    placeOf_.assign(size_t(defSpan), kNone);
    // Until the first part is read, it counts each ID's definitions, as the
    // export's columns count them.
    headOf_.assign(size_t(idSpan), 0);
    bool wholeIds = true;
    Statement st(conn_, QStringLiteral("SELECT ID, DefID FROM Definitions ORDER BY HeadwordSort, ID, DefID"));
    sqlite3_stmt* s = st.get();
    uint32_t most = 0;
    while (st.step()) {
        const bool whole = sqlite3_column_type(s, 0) == SQLITE_INTEGER;
        const uint32_t id = whole ? uint32_t(sqlite3_column_int64(s, 0) - minId_) : kNone;
        placeOf_[size_t(sqlite3_column_int64(s, 1) - minDefId_)] = uint32_t(order_.size());
        order_.push_back(id);
        if (whole)
            most = std::max(most, ++headOf_[id]);
        wholeIds = wholeIds && whole;
    }
    maxDefinitions_ = wholeIds ? int(most) : -1;
    std::fill(headOf_.begin(), headOf_.end(), kNone);
    return true;
}

void SheetOrderWalk::loadPart()
{
    // An ID of an earlier part keeps its old record number: it is not looked
    // up again unless this part marks it anew.
    partFrom_ = place_;
    partTo_ = std::min(order_.size(), partFrom_ + size_t(partRows_));
    for (size_t p = partFrom_; p < partTo_; ++p)
        if (order_[p] != kNone)
            headOf_[order_[p]] = kWanted;

    headText_.clear();
    {
        Statement st(conn_, QStringLiteral("SELECT ID, Headword, Tested, Correct, LastOK, LastTestedOn%1 FROM Headwords "
                                           "WHERE quillon_export_head(ID)")
                                .arg(streak_ ? QStringLiteral(", Streak") : QString()));
        sqlite3_stmt* s = st.get();
        const int fields = streak_ ? 6 : 5;
        while (st.step()) {
            headOf_[size_t(sqlite3_column_int64(s, 0) - minId_)] = uint32_t(headText_.size());
            for (int f = 1; f <= fields; ++f) {
                if (sqlite3_column_type(s, f) == SQLITE_INTEGER) {
                    // The digits SQLite would give as text, without its
                    // conversion (an allocation) for each number.
                    char digits[24];
                    const auto end = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(s, f)).ptr;
                    putText(headText_, std::string_view(digits, size_t(end - digits)));
                } else {
                    putText(headText_, textOf(s, f));
                }
            }
        }
    }

    defAt_.assign(partTo_ - partFrom_, 0);
    defText_.clear();
    Statement st(conn_, QStringLiteral("SELECT DefID, Definition FROM Definitions WHERE quillon_export_definition(DefID)"));
    sqlite3_stmt* s = st.get();
    while (st.step()) {
        const uint32_t place = placeOf_[size_t(sqlite3_column_int64(s, 0) - minDefId_)];
        defAt_[place - partFrom_] = uint32_t(defText_.size());
        putText(defText_, textOf(s, 1));
    }
}

bool SheetOrderWalk::next(Utf8Entry& e)
{
    e.count = 0;
    uint32_t current = kNone;
    while (place_ < order_.size()) {
        if (place_ >= partTo_)
            loadPart();
        const uint32_t id = order_[place_];
        if (id == kNone || headOf_[id] >= kWanted) {
            ++place_;   // a definition whose headword is gone: the join leaves it out
            continue;
        }
        if (current != kNone && id != current)
            return true;
        if (current == kNone) {
            current = id;
            std::string* to[] = {&e.headword, &e.tested, &e.correct, &e.lastOK, &e.lastTestedOn, &e.streak};
            uint32_t at = headOf_[id];
            for (int f = 0; f < (streak_ ? 6 : 5); ++f)
                to[f]->assign(getText(headText_, at));
        }
        if (size_t(e.count) == e.definitions.size())
            e.definitions.emplace_back();
        uint32_t at = defAt_[place_ - partFrom_];
        e.definitions[size_t(e.count++)].assign(getText(defText_, at));
        ++place_;
    }
    return current != kNone;
}

} // namespace transfer
