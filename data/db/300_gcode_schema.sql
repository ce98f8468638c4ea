-- The rule checker's tables: for each unit model's tag its data types, axis letters, general
-- rules and rules (read in row order: a rule's number is its row), and the one list of
-- mnemonics shared by every model, with its two orderings.

CREATE TABLE "Table - 310/281 Data Types" (
    name TEXT, Min REAL, Max REAL, dp INTEGER, Format TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 310/281 General Rules" (rule TEXT, Value REAL);
CREATE TABLE "Table - 310/281 Rules" (
    name TEXT, compulsory INTEGER, Logic INTEGER, "no terms" INTEGER,
    "term 1" TEXT, "min 1" INTEGER, "max 1" INTEGER,
    "term 2" TEXT, "min 2" INTEGER, "max 2" INTEGER,
    "term 3" TEXT, "min 3" INTEGER, "max 3" INTEGER,
    "term 4" TEXT, "min 4" INTEGER, "max 4" INTEGER,
    "term 5" TEXT, "min 5" INTEGER, "max 5" INTEGER,
    "term 6" TEXT, "min 6" INTEGER, "max 6" INTEGER,
    "term 7" TEXT, "min 7" INTEGER, "max 7" INTEGER,
    "term 8" TEXT, "min 8" INTEGER, "max 8" INTEGER,
    "term 9" TEXT, "min 9" INTEGER, "max 9" INTEGER,
    "term 10" TEXT, "min 10" INTEGER, "max 10" INTEGER,
    "critical failure" INTEGER, "space follows" INTEGER, "store term" INTEGER, "store in" TEXT,
    "term rule" TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 310/281 Axes" (letter TEXT);

CREATE TABLE "Table - 700/281 Data Types" (
    name TEXT, Min REAL, Max REAL, dp INTEGER, Format TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 700/281 General Rules" (rule TEXT, Value REAL);
CREATE TABLE "Table - 700/281 Rules" (
    name TEXT, compulsory INTEGER, Logic INTEGER, "no terms" INTEGER,
    "term 1" TEXT, "min 1" INTEGER, "max 1" INTEGER,
    "term 2" TEXT, "min 2" INTEGER, "max 2" INTEGER,
    "term 3" TEXT, "min 3" INTEGER, "max 3" INTEGER,
    "term 4" TEXT, "min 4" INTEGER, "max 4" INTEGER,
    "term 5" TEXT, "min 5" INTEGER, "max 5" INTEGER,
    "term 6" TEXT, "min 6" INTEGER, "max 6" INTEGER,
    "term 7" TEXT, "min 7" INTEGER, "max 7" INTEGER,
    "term 8" TEXT, "min 8" INTEGER, "max 8" INTEGER,
    "term 9" TEXT, "min 9" INTEGER, "max 9" INTEGER,
    "term 10" TEXT, "min 10" INTEGER, "max 10" INTEGER,
    "critical failure" INTEGER, "space follows" INTEGER, "store term" INTEGER, "store in" TEXT,
    "term rule" TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 700/281 Axes" (letter TEXT);

CREATE TABLE "Table - 700/481 Data Types" (
    name TEXT, Min REAL, Max REAL, dp INTEGER, Format TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 700/481 General Rules" (rule TEXT, Value REAL);
CREATE TABLE "Table - 700/481 Rules" (
    name TEXT, compulsory INTEGER, Logic INTEGER, "no terms" INTEGER,
    "term 1" TEXT, "min 1" INTEGER, "max 1" INTEGER,
    "term 2" TEXT, "min 2" INTEGER, "max 2" INTEGER,
    "term 3" TEXT, "min 3" INTEGER, "max 3" INTEGER,
    "term 4" TEXT, "min 4" INTEGER, "max 4" INTEGER,
    "term 5" TEXT, "min 5" INTEGER, "max 5" INTEGER,
    "term 6" TEXT, "min 6" INTEGER, "max 6" INTEGER,
    "term 7" TEXT, "min 7" INTEGER, "max 7" INTEGER,
    "term 8" TEXT, "min 8" INTEGER, "max 8" INTEGER,
    "term 9" TEXT, "min 9" INTEGER, "max 9" INTEGER,
    "term 10" TEXT, "min 10" INTEGER, "max 10" INTEGER,
    "critical failure" INTEGER, "space follows" INTEGER, "store term" INTEGER, "store in" TEXT,
    "term rule" TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - 700/481 Axes" (letter TEXT);

CREATE TABLE "Table - Q5/281 Data Types" (
    name TEXT, Min REAL, Max REAL, dp INTEGER, Format TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - Q5/281 General Rules" (rule TEXT, Value REAL);
CREATE TABLE "Table - Q5/281 Rules" (
    name TEXT, compulsory INTEGER, Logic INTEGER, "no terms" INTEGER,
    "term 1" TEXT, "min 1" INTEGER, "max 1" INTEGER,
    "term 2" TEXT, "min 2" INTEGER, "max 2" INTEGER,
    "term 3" TEXT, "min 3" INTEGER, "max 3" INTEGER,
    "term 4" TEXT, "min 4" INTEGER, "max 4" INTEGER,
    "term 5" TEXT, "min 5" INTEGER, "max 5" INTEGER,
    "term 6" TEXT, "min 6" INTEGER, "max 6" INTEGER,
    "term 7" TEXT, "min 7" INTEGER, "max 7" INTEGER,
    "term 8" TEXT, "min 8" INTEGER, "max 8" INTEGER,
    "term 9" TEXT, "min 9" INTEGER, "max 9" INTEGER,
    "term 10" TEXT, "min 10" INTEGER, "max 10" INTEGER,
    "critical failure" INTEGER, "space follows" INTEGER, "store term" INTEGER, "store in" TEXT,
    "term rule" TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - Q5/281 Axes" (letter TEXT);

CREATE TABLE "Table - Q5/481 Data Types" (
    name TEXT, Min REAL, Max REAL, dp INTEGER, Format TEXT, "FlyBy Help" TEXT
);
CREATE TABLE "Table - Q5/481 General Rules" (rule TEXT, Value REAL);
CREATE TABLE "Table - Q5/481 Rules" (
    name TEXT, compulsory INTEGER, Logic INTEGER, "no terms" INTEGER,
    "term 1" TEXT, "min 1" INTEGER, "max 1" INTEGER,
    "term 2" TEXT, "min 2" INTEGER, "max 2" INTEGER,
    "term 3" TEXT, "min 3" INTEGER, "max 3" INTEGER,
    "term 4" TEXT, "min 4" INTEGER, "max 4" INTEGER,
    "term 5" TEXT, "min 5" INTEGER, "max 5" INTEGER,
    "term 6" TEXT, "min 6" INTEGER, "max 6" INTEGER,
    "term 7" TEXT, "min 7" INTEGER, "max 7" INTEGER,
    "term 8" TEXT, "min 8" INTEGER, "max 8" INTEGER,
    "term 9" TEXT, "min 9" INTEGER, "max 9" INTEGER,
    "term 10" TEXT, "min 10" INTEGER, "max 10" INTEGER,
    "critical failure" INTEGER, "space follows" INTEGER, "store term" INTEGER, "store in" TEXT,
    "term rule" TEXT, "FlyBy Help" TEXT
);

-- The axes table of this tag was started earlier with the column "Axis", which others read;
-- the checker reads the column "letter", which holds the same letters.
ALTER TABLE "Table - Q5/481 Axes" ADD COLUMN letter TEXT;
UPDATE "Table - Q5/481 Axes" SET letter = "Axis";

CREATE TABLE "Table - Mnemonics" (
    "G Code" TEXT PRIMARY KEY, Mnemonic TEXT, Title TEXT
);
-- Longest first, so that a longer mnemonic wins over one that begins it.
CREATE VIEW "Query - Mnemonics in Length Order" AS
    SELECT Mnemonic, "G Code", Title FROM "Table - Mnemonics"
    ORDER BY length(Mnemonic) DESC, "G Code";
CREATE VIEW "Query - Mnemonics in G order" AS
    SELECT "G Code", Mnemonic, Title FROM "Table - Mnemonics" ORDER BY "G Code";
CREATE TRIGGER "Mnemonics in G order: update" INSTEAD OF UPDATE ON "Query - Mnemonics in G order"
BEGIN
    UPDATE "Table - Mnemonics" SET Mnemonic = NEW.Mnemonic WHERE "G Code" = OLD."G Code";
END;
