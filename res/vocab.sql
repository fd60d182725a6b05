-- The vocabulary template. Every new vocabulary is a copy of the file built
-- from this script, so each one carries these tables and test modes.
--
-- HeadwordKey and HeadwordSort are the headword's keys, kept by the program:
--   HeadwordKey  the headword with letter case folded in every script (ž = Ž),
--                accents kept; equality and LIKE compare it.
--   HeadwordSort the headword's letters without diacritics and case (ß filed
--                as ss, æ as ae), a 0x01, then HeadwordKey; the data sheet's
--                order, which puts dům between dum and dunaj. Equal headwords
--                (ignoring case) have equal sort keys, so one index serves =,
--                <, >= and prefixes.
-- They are plain columns, so any SQLite tool can write the file. A headword
-- written by another tool gets empty keys from the triggers below (a key it
-- wrote itself is not trusted), and the program makes them again when it
-- opens the file, before it reads any key. FileInfo's KeyRule names the rule
-- the keys were made by; keys of an older rule are made again the same way.

PRAGMA user_version = 3;

CREATE TABLE Headwords (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Headword     TEXT NOT NULL
                 CONSTRAINT "Headword must be text of at most 50 characters"
                 CHECK (typeof(Headword) = 'text' AND length(Headword) <= 50)
                 CONSTRAINT "Headword must not be empty" CHECK (length(Headword) > 0),
    LastTestedOn TEXT NOT NULL DEFAULT (date('now', 'localtime')),
    Tested       INTEGER NOT NULL DEFAULT 0
                 CHECK (Tested BETWEEN -32768 AND 32767),
    Correct      INTEGER NOT NULL DEFAULT 0
                 CHECK (Correct BETWEEN -32768 AND 32767),
    LastOK       INTEGER NOT NULL DEFAULT -1
                 CHECK (LastOK IN (-1, 0, 1)),
    -- Right answers in a row since the last wrong one; "Due Today" spaces
    -- the entry's tests by it.
    Streak       INTEGER NOT NULL DEFAULT 0
                 CHECK (Streak BETWEEN 0 AND 32767),
    HeadwordKey  TEXT,
    HeadwordSort TEXT
);
CREATE INDEX HeadwordsBySort ON Headwords (HeadwordSort, ID);
-- LastOK and Streak make it cover the modes ordered by date ("Due Today",
-- "Last Answer Wrong", "Longest Unseen"): their keys are read from the index
-- alone, without a lookup of each row.
CREATE INDEX HeadwordsByLastTested ON Headwords (LastTestedOn, ID, LastOK, Streak);
-- The order of "Weakest First", so its first rows need no sort of the table.
CREATE INDEX HeadwordsByWeakness ON Headwords ((Correct * 1.0) / Tested, Tested DESC, ID, Correct)
WHERE Tested > 0;

CREATE TABLE Definitions (
    DefID        INTEGER PRIMARY KEY AUTOINCREMENT,
    ID           INTEGER NOT NULL REFERENCES Headwords (ID),
    Definition   TEXT NOT NULL
                 CONSTRAINT "Definition must be text of at most 100 characters"
                 CHECK (typeof(Definition) = 'text' AND length(Definition) <= 100)
                 CONSTRAINT "Definition must not be empty" CHECK (length(Definition) > 0),
    -- The headword's sort key, copied here by the triggers below, so the data
    -- sheet's order is one index of this table: its rows are listed without
    -- looking up each headword.
    HeadwordSort TEXT
);
CREATE INDEX DefinitionsByID ON Definitions (ID, DefID);
CREATE INDEX DefinitionsBySort ON Definitions (HeadwordSort, ID, DefID);

-- The cascade lives in the file, so it holds for every tool that writes it.
CREATE TRIGGER HeadwordsDeleteDefinitions AFTER DELETE ON Headwords
BEGIN
    DELETE FROM Definitions WHERE ID = OLD.ID;
END;
CREATE TRIGGER DefinitionsNeedHeadword BEFORE INSERT ON Definitions
WHEN NOT EXISTS (SELECT 1 FROM Headwords WHERE ID = NEW.ID)
BEGIN
    SELECT RAISE(ABORT, 'A definition must belong to an existing headword');
END;
CREATE TRIGGER DefinitionsKeepHeadword BEFORE UPDATE OF ID ON Definitions
WHEN NOT EXISTS (SELECT 1 FROM Headwords WHERE ID = NEW.ID)
BEGIN
    SELECT RAISE(ABORT, 'A definition must belong to an existing headword');
END;
-- A writer that gives the key itself (an import) saves the update.
CREATE TRIGGER DefinitionsSortOnInsert AFTER INSERT ON Definitions
WHEN NEW.HeadwordSort IS NOT (SELECT HeadwordSort FROM Headwords WHERE ID = NEW.ID)
BEGIN
    UPDATE Definitions SET HeadwordSort = (SELECT HeadwordSort FROM Headwords WHERE ID = NEW.ID)
    WHERE DefID = NEW.DefID;
END;
CREATE TRIGGER DefinitionsSortOnUpdate AFTER UPDATE OF ID, HeadwordSort ON Definitions
WHEN NEW.HeadwordSort IS NOT (SELECT HeadwordSort FROM Headwords WHERE ID = NEW.ID)
BEGIN
    UPDATE Definitions SET HeadwordSort = (SELECT HeadwordSort FROM Headwords WHERE ID = NEW.ID)
    WHERE DefID = NEW.DefID;
END;
-- A new headword has no definitions yet: its key needs no copying.
CREATE TRIGGER HeadwordsSortToDefinitions AFTER UPDATE OF HeadwordSort ON Headwords
WHEN NEW.HeadwordSort IS NOT NULL AND EXISTS (SELECT 1 FROM Definitions WHERE ID = NEW.ID)
BEGIN
    UPDATE Definitions SET HeadwordSort = NEW.HeadwordSort WHERE ID = NEW.ID;
END;
CREATE TRIGGER HeadwordsKeysOnInsert AFTER INSERT ON Headwords
WHEN NEW.HeadwordKey IS NOT NULL OR NEW.HeadwordSort IS NOT NULL
BEGIN
    UPDATE Headwords SET HeadwordKey = NULL, HeadwordSort = NULL WHERE ID = NEW.ID;
END;
CREATE TRIGGER HeadwordsKeysOnUpdate AFTER UPDATE OF Headword ON Headwords
WHEN NEW.Headword IS NOT OLD.Headword
BEGIN
    UPDATE Headwords SET HeadwordKey = NULL, HeadwordSort = NULL WHERE ID = NEW.ID;
END;

-- Every answer of a test that changed the statistics, one row each, written
-- in the same transaction as them. AnswerID gives their order: AnsweredOn is
-- local time, which repeats when the clocks go back. Typed keeps at most the
-- first 50 characters of the answer.
CREATE TABLE Answers (
    AnswerID   INTEGER PRIMARY KEY,
    ID         INTEGER NOT NULL,
    AnsweredOn TEXT NOT NULL,
    Mode       TEXT NOT NULL,
    Right      INTEGER NOT NULL CHECK (Right IN (0, 1)),
    Typed      TEXT NOT NULL
);
-- An entry's answers in order, with Right, so "Trouble Words" reads an
-- entry's last answers from the index alone.
CREATE INDEX AnswersByID ON Answers (ID, AnswerID, Right);
CREATE INDEX AnswersByDate ON Answers (AnsweredOn);
CREATE TRIGGER HeadwordsDeleteAnswers AFTER DELETE ON Headwords
BEGIN
    DELETE FROM Answers WHERE ID = OLD.ID;
END;

-- What the program records about the file itself.
CREATE TABLE FileInfo (
    Name  TEXT PRIMARY KEY NOT NULL,
    Value
) WITHOUT ROWID;
INSERT INTO FileInfo (Name, Value) VALUES ('KeyRule', 0);

-- The data sheet: one row per definition in headword order. ID, DefID and the
-- two key columns are hidden by the program. ID is the definition's own,
-- which names its headword (a foreign key), and the LEFT JOIN on the
-- headword's key lets SQLite list the rows' keys from one index alone.
CREATE VIEW Vocabulary AS
SELECT h.Headword AS Headword, d.Definition AS Definition, d.ID AS ID,
       d.DefID AS DefID, d.HeadwordSort AS HeadwordSort, h.HeadwordKey AS HeadwordKey
FROM Definitions AS d LEFT JOIN Headwords AS h ON h.ID = d.ID
ORDER BY d.HeadwordSort, d.ID, d.DefID;

-- Test modes: one row per entry, in the order the test walks them.
CREATE VIEW "All" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords ORDER BY ID;

-- Spaced repetition: an entry is due when its last answer was wrong or never
-- given, or when its interval has passed since the last answer. The interval
-- doubles with every right answer in a row: 1, 2, 4, ... days, at most 128;
-- one wrong answer starts it again at 1 day.
CREATE VIEW "Due Today" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords
WHERE LastOK <> 1
   OR Streak <= 0
   OR date(LastTestedOn, '+' || (1 << (min(Streak, 8) - 1)) || ' days')
      <= date('now', 'localtime')
ORDER BY LastTestedOn, ID;

CREATE VIEW "Never Tested" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords WHERE LastOK = -1 ORDER BY ID;

CREATE VIEW "Last Answer Wrong" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords WHERE LastOK = 0 ORDER BY LastTestedOn, ID;

CREATE VIEW "Weakest First" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords WHERE Tested > 0
ORDER BY (Correct * 1.0) / Tested, Tested DESC, ID;

CREATE VIEW "Longest Unseen" AS
SELECT ID, Headword, LastTestedOn, Tested, Correct, LastOK, HeadwordSort, HeadwordKey
FROM Headwords ORDER BY LastTestedOn, ID;

-- Entries with at least 2 wrong answers among their last 5, most wrong first,
-- then the latest wrong answer first. Only entries with 2 wrong answers in
-- all are looked at, in the order of AnswersByID; the score packs the count
-- and the latest wrong answer. LIMIT -1 keeps SQLite from merging t into the
-- outer query, which would work the score out twice (for the WHERE and the
-- ORDER BY); CROSS JOIN keeps t first, read as it is made, so whether the
-- mode has a row is known from its first entry.
CREATE VIEW "Trouble Words" AS
SELECT h.ID AS ID, h.Headword AS Headword, h.LastTestedOn AS LastTestedOn, h.Tested AS Tested,
       h.Correct AS Correct, h.LastOK AS LastOK, h.HeadwordSort AS HeadwordSort, h.HeadwordKey AS HeadwordKey
FROM (SELECT c.ID AS ID,
             (SELECT (sum(r.Right = 0) << 42) + max(CASE WHEN r.Right = 0 THEN r.AnswerID ELSE 0 END)
              FROM (SELECT a.Right AS Right, a.AnswerID AS AnswerID FROM Answers AS a
                    WHERE a.ID = c.ID ORDER BY a.AnswerID DESC LIMIT 5) AS r) AS Score
      FROM Answers AS c WHERE c.Right = 0 GROUP BY c.ID HAVING count(*) >= 2
      LIMIT -1) AS t
CROSS JOIN Headwords AS h ON h.ID = t.ID
WHERE t.Score >= 2 << 42
ORDER BY t.Score DESC, h.ID;
