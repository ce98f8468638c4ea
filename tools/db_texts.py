#!/usr/bin/env python3
"""Writes the user texts of each language's database: data/db/<language>/900_texts.sql.

The database of every language is built from the same data/db/*.sql, whose texts are English;
the build then runs the language's own data/db/<language>/*.sql over it. This writes those
files: one UPDATE per row that holds text a user reads (the error codes' kind, description, cause
and remedy; the codes' titles; the reference card's pages; the program editor's fly-by help of
each rule and data type), giving the row its text in that
language from tools/db_texts_phrases.py. Codes, keys, flags and the order of the rows stay as
they are. Run with --check to fail (exit 1) when the committed files differ from what this
gives, or when an English text has no translation.
"""

import pathlib
import re
import sqlite3
import sys

from db_texts_phrases import PHRASES, PLACEHOLDERS, RANGE_WORD

ROOT = pathlib.Path(__file__).resolve().parent.parent
DB = ROOT / "data" / "db"
LANGUAGES = ["FR", "DE", "ES", "IT"]
LANGUAGE_NAMES = ["French", "German", "Spanish", "Italian"]
FILE_NAME = "900_texts.sql"
MODEL_COLUMNS = ["310-281", "700-281", "700-481", "Q5-281", "Q5-481"]

TABLE = {english: translations for english, *translations in PHRASES}
TAG = re.compile(r"(<pre>.*?</pre>|<[^>]+>)", re.S)
PLACEHOLDER = re.compile(r"&lt;([\w ]+)&gt;")
PLAIN_PLACEHOLDER = re.compile(r"<([\w ]+)>")
NOTATION = re.compile(r"\b[NP]xxx\b")
RANGE = re.compile(r"(-?[\d.]+) to (-?[\d.]+)")
# A quantity of seconds or millimetres written with a decimal point: these languages write a
# decimal comma (a value typed into a program keeps the point the unit reads).
DOTTED_QUANTITY = re.compile(r"(?<![\d.])\d+\.\d+ (?:s|ms|mm)\b")


class Untranslated(Exception):
    pass


def english_database():
    db = sqlite3.connect(":memory:")
    for source in sorted(DB.glob("*.sql")):
        db.executescript(source.read_text(encoding="utf-8"))
    return db


def translate_line(line, i, placeholder=PLACEHOLDER, open_mark="&lt;", close_mark="&gt;"):
    text = line.strip()
    if not text:
        return line
    lead, trail = line[: len(line) - len(line.lstrip())], line[len(line.rstrip()):]
    if text in TABLE:
        out = TABLE[text][i]
    elif RANGE.fullmatch(text):
        low, high = RANGE.fullmatch(text).groups()
        out = f"da {low} a {high}" if LANGUAGES[i] == "IT" else f"{low} {RANGE_WORD[i]} {high}"
    elif not re.search(r"[a-z]{3,}", NOTATION.sub("", placeholder.sub("", text))):
        # Notation: codes, words and forms; only the words in angle brackets are translated.
        out = placeholder.sub(
            lambda m: open_mark + PLACEHOLDERS[m.group(1)][i] + close_mark, text)
    else:
        raise Untranslated(text)
    return lead + out + trail


def translate(text, i):
    parts = TAG.split(text)
    return "".join(
        part if TAG.fullmatch(part) else "\n".join(translate_line(l, i) for l in part.split("\n"))
        for part in parts)


def translate_plain(text, i):
    """A text shown as it is (no HTML), whose forms write their words in plain angle brackets."""
    return "\n".join(translate_line(l, i, PLAIN_PLACEHOLDER, "<", ">") for l in text.split("\n"))


def quoted(value):
    if isinstance(value, int):
        return str(value)
    return "'" + value.replace("'", "''") + "'"


def statements(db, i):
    out = []
    for code, kind, description, cause, remedy in db.execute(
            'SELECT "Error_Code", "Error_Type", "Description", "Cause1", "Remedy1" '
            'FROM "MCErrors" ORDER BY rowid'):
        values = [translate(t, i) for t in (kind, description, cause, remedy)]
        out.append('UPDATE "MCErrors" SET "Error_Type" = {}, "Description" = {}, "Cause1" = {}, '
                   '"Remedy1" = {} WHERE "Error_Code" = {};'.format(*map(quoted, values),
                                                                     quoted(code)))
    for code, title in db.execute('SELECT "G Code", "Title" FROM "Table - Mnemonics" '
                                  'ORDER BY rowid'):
        out.append('UPDATE "Table - Mnemonics" SET "Title" = {} WHERE "G Code" = {};'.format(
            quoted(translate(title, i)), quoted(code)))
    tables = [name for (name,) in db.execute(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND (name LIKE 'Table - % Rules' "
        "OR name LIKE 'Table - % Data Types') AND name NOT LIKE '% General Rules' ORDER BY name")]
    for table in tables:
        # A rule's number is its row, so the row is named by rowid (and its name, for people).
        for rowid, name, help_text in db.execute(
                f'SELECT rowid, name, "FlyBy Help" FROM "{table}" ORDER BY rowid'):
            translated = translate_plain(help_text or "", i)
            if translated != (help_text or ""):
                out.append('UPDATE "{}" SET "FlyBy Help" = {} WHERE rowid = {} AND name = {};'
                           .format(table, quoted(translated), rowid,
                                   quoted(name)))
    columns = ", ".join(f'"{c}"' for c in MODEL_COLUMNS)
    for code, text, *flags in db.execute(
            f'SELECT "GCode", "help text", {columns} FROM "Table - help details" ORDER BY rowid'):
        where = " AND ".join(f'"{c}" = {int(f)}' for c, f in zip(MODEL_COLUMNS, flags))
        out.append('UPDATE "Table - help details" SET "help text" = {}\nWHERE "GCode" = {} AND {};'
                   .format(quoted(translate(text or "", i)), quoted(code), where))
    return out


def file_text(db, i):
    head = (f"-- Generated by tools/db_texts.py from tools/db_texts_phrases.py; do not edit.\n"
            f"-- The {LANGUAGE_NAMES[i]} texts of the database: every row that holds text a user "
            f"reads gets it\n-- in {LANGUAGE_NAMES[i]}; codes, keys and flags stay as they are.\n")
    return head + "\n".join(statements(db, i)) + "\n"


def check_each_updates_one_row(db, text):
    """Each statement finds its one row: a key that matched none or several would leave English
    or overwrite a neighbour."""
    copy = sqlite3.connect(":memory:")
    db.backup(copy)
    for statement in re.split(r";\n(?=UPDATE|$)", text):
        body = "\n".join(l for l in statement.split("\n") if not l.startswith("--")).strip()
        if body:
            changed = copy.execute(body).rowcount
            if changed != 1:
                raise SystemExit(f"{changed} rows for: {body[:120]}")


def main(argv):
    check = "--check" in argv
    db = english_database()
    stale = []
    for i, language in enumerate(LANGUAGES):
        try:
            text = file_text(db, i)
        except Untranslated as missing:
            print(f"{language}: no translation of: {missing}", file=sys.stderr)
            return 1
        check_each_updates_one_row(db, text)
        dotted = DOTTED_QUANTITY.findall(text)
        if dotted:
            print(f"{language}: decimal point in " + ", ".join(dotted), file=sys.stderr)
            return 1
        target = DB / language / FILE_NAME
        if check:
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                stale.append(str(target.relative_to(ROOT)))
        else:
            target.parent.mkdir(exist_ok=True)
            target.write_text(text, encoding="utf-8")
    if stale:
        print("Not what tools/db_texts.py gives; run it: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
