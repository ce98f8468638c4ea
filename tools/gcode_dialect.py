#!/usr/bin/env python3
"""The G-code dialect of the five unit models, written once, and the writer of its rule rows.

Run without arguments to write data/db/31x_gcode_*.sql; run with --check to fail (exit 1) when
the committed files differ from what this source gives. data/db/README.md describes the same
dialect for people; keep the two in step.

A rule row is written as rule(name, terms, ...): each term is a data type or rule name, a
literal in double quotes ('"G"', '"#01#"'), with an optional repeat range ("axword{1-n}",
where n is the model's number of axes). AXES and CENTRES in a literal become the model's axis
and arc centre letters. `only` names the families that have the row (all when empty).
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data" / "db"


class Model:
    def __init__(self, tag, family, axes, centres, file_name):
        self.tag, self.family, self.axes, self.centres = tag, family, axes, centres
        self.file_name = file_name


MODELS = [
    Model("310/281", "T310", "XY", "IJ", "310_gcode_rules_t310k.sql"),
    Model("700/281", "RN700", "XY", "IJ", "311_gcode_rules_rn700_281.sql"),
    Model("700/481", "RN700", "XYZU", "IJKH", "312_gcode_rules_rn700_481.sql"),
    Model("Q5/281", "LQ5", "XY", "IJ", "313_gcode_rules_lq5w_281.sql"),
    Model("Q5/481", "LQ5", "XYZU", "IJKH", "314_gcode_rules_lq5w_481.sql"),
]
MNEMONICS_FILE = "319_gcode_mnemonics.sql"

# The axes table of this tag was filled when the database was started; the rows are not
# written again (the start-up check counts them).
AXES_ALREADY_THERE = {"Q5/481"}

# Program numbers: main programs 0-49, sub programs 50-99, on every model. The row order is
# fixed: the rule listing reads rows 1-4, 6 and 8-11 by position.
GENERAL_RULES = [
    ("NoLines", 1000),
    ("CommentTokens", 1),
    ("CommentLength", 65),
    ("LineNoTokens", 2),
    ("NextLine", 0),
    ("OrgNextLine", -1),
    ("ProgNo", 0),
    ("MinMain", 0),
    ("MaxMain", 49),
    ("MinSub", 50),
    ("MaxSub", 99),
]

LQ5 = ("LQ5",)
RN700_UP = ("RN700", "LQ5")

# (name, min, max, decimals, format, fly-by help, families). Types used by the probes and the
# jump lines are unformatted: a probe must leave the tokens as written.
DATA_TYPES = [
    ("lineno", 0, 999, 0, "000", "Line number", ()),
    ("lineref", 0, 999, 0, None, "Line number", ()),
    ("progno", 0, 99, 0, "000", "Program number", ()),
    ("subno", 50, 99, 0, "000", "Sub program number", ()),
    ("gnum", 0, 99, 0, None, None, ()),
    ("mcode", 0, 999, 0, "000", "M code", ()),
    ("dcode", 0, 255, 0, "000", "D code", LQ5),
    ("pos", -39999999, 39999999, 4, None, "Position", ()),
    ("speed", 1, 60000, 1, None, "Feed rate", ()),
    ("dwell", 0, 999.99, 2, None, "Seconds", ()),
    ("inputno", 1, 16, 0, None, "Input", ()),
    ("typedigit", 5, 8, 0, None, "Value type", ()),
    ("regno", 0, 1999, 0, "000", "Register", ()),
    ("index", 0, 1999, 0, None, "Address", ()),
    ("hvalue", 0, 65000, 0, None, "<value>", ()),
    ("offset", -99999, 99999, 0, None, "<offset>", ()),
    ("jumpcode", 20, 23, 0, None, None, ()),
    ("end79", 79, 79, 0, None, None, ()),
    ("end73", 73, 73, 0, None, None, ()),
]


class Rule:
    def __init__(self, name, terms, logic=1, space=None, store=None, store_in=None,
                 action=None, help=None, only=()):
        self.name, self.terms, self.logic = name, terms, logic
        self.space, self.store, self.store_in = space, store, store_in
        self.action, self.help, self.only = action, help, only


def rule(name, *terms, **extra):
    return Rule(name, list(terms), **extra)


def alternatives(name, *terms, **extra):
    # An or-rule ends with a term that is never tried, so that the error of its last real
    # alternative is not reported: the rules it serves are probes or optional words.
    return Rule(name, list(terms) + ['"#none#"{0-0}'], logic=2, **extra)


def code(number, *words, **extra):
    return rule("G%s." % number, "nline", '"G"', '"#%s#"' % number, *words, **extra)


RULES = [
    # Line framework and the probes. The probes never edit a token and never report.
    rule("line_start", '"N"'),
    rule("line_no", '"N"', "lineref"),
    rule("comment_start", '"*"'),
    rule("nline", '"N"', "lineno", space=1, store=2, store_in="NextLine", action="NextLine",
         help="Nxxx "),
    rule("pword", '"P"', "progno", space=1, store=4, store_in="ProgNo", action="ProgNo",
         help="Pxxx "),
    rule("first_line", "nline", "pword", '"AXES"{1-n}', action="StashAxes",
         help="Program header"),
    rule("axis", '"AXES"', help="Axis"),
    rule("natg", "line_no", '"G"', "gnum"),
    rule("natp", "line_no", '"P"', "lineref"),
    alternatives("native", "natg", "natp"),
    rule("native1", "line_no", '"G"', "gnum"),
    alternatives("endcode", "end79", "end73"),
    rule("last_line", "line_no", '"G"', "endcode"),
    rule("jmpgo", "line_no", '"G"', "jumpcode", '"N"', "lineref"),
    rule("jmpif", "line_no", '"G"', "jumpcode", '"IA"', "index", '"N"', "lineref"),
    alternatives("jumpers", "jmpgo", "jmpif"),
    # Words. Each optional word is a rule of its own, so a missing one leaves no error behind.
    rule("axword", "axis", "pos", space=1, action="UseAxis", help="<axis><position> "),
    rule("addrword", "axis", "index", space=1, action="UseAxis", help="<axis><address> ",
         only=LQ5),
    rule("fword", '"F"', "speed", space=1, action="SaveSpeed", help="[F<feed> [F<feed>]] "),
    rule("stopword", '"/"', action="HaveStopOver", help="[/]"),
    rule("mword", '"M"', "mcode", space=1, action="StopOverCheck", help="M<code> "),
    rule("dword", '"D"', "dcode", space=1, action="StopOverCheck", help="D<code> ", only=LQ5),
    rule("rword", '"R"', "pos", space=1, action="Radius", help="R<radius> "),
    rule("cword", '"CENTRES"', "pos", space=1, action="Relcentre", help="<centre><offset> "),
    alternatives("arcword", "rword", "cword", help="R<radius> | <centre><offset> "),
    rule("dwellword", '"T"', "dwell", space=1, help="T<seconds> "),
    rule("inword", '"I"', "inputno", space=1, help="I<input> "),
    rule("callword", '"P"', "subno", space=1, help="P<sub program> "),
    rule("regword", '"A"', "regno", space=1, help="A<register> "),
    # The range check reads the type digit as written, so it runs before the blank goes on.
    rule("typeword", '"T"', "typedigit", space=1, action="HashRanges", help="T<type> "),
    rule("jtarget", '"N"', "lineno", store=6, action="JumpTarget", help="N<target line>"),
    rule("jtarget8", '"N"', "lineno", store=8, action="JumpTarget", help="N<target line>"),
    # Instructions.
    code("00", "axword{1-n}", "stopword{0-2}", help="Rapid move"),
    code("01", "axword{1-n}", "fword{0-2}", "stopword{0-2}", action="CheckSpeed",
         help="Linear move"),
    code("02", "axword{1-2}", "arcword{1-2}", "fword{0-2}", "stopword{0-2}",
         action="CheckSpeed", help="Clockwise arc"),
    code("03", "axword{1-2}", "arcword{1-2}", "fword{0-2}", "stopword{0-2}",
         action="CheckSpeed", help="Anticlockwise arc"),
    code("04", "dwellword", help="Dwell"),
    code("05", "inword", help="Wait for input", only=RN700_UP),
    code("20", "jtarget", help="Jump"),
    code("21", "inword", "jtarget8", help="Jump on input"),
    code("22", "callword", help="Call sub program"),
    code("23", "regword", "jtarget8", help="Loop on register", only=RN700_UP),
    code("28", "axword{1-n}", action="RestoreAxes", help="Home"),
    code("30", "addrword{1-n}", "stopword{0-2}", help="Rapid to stored position", only=LQ5),
    code("31", "addrword{1-n}", "fword{0-2}", "stopword{0-2}", action="CheckSpeed",
         help="Linear move to stored position", only=LQ5),
    code("50", "typeword", "regword", "hvalue", help="Set register"),
    code("51", "regword", "regword", "offset", action="CheckNeg", help="Register offset"),
    code("73", action="TerminateSub", help="End of sub program"),
    code("79", action="TerminateMain", help="End of main program"),
    code("90", help="Absolute positions"),
    code("91", help="Relative positions"),
    code("92", "axword{1-n}", help="Set present position", only=RN700_UP),
    rule("M.", "nline", "mword", "stopword{0-2}", help="M code", only=("T310", "RN700")),
    rule("M.", "nline", "mword", "dword{0-1}", "stopword{0-2}", help="M code", only=LQ5),
    rule("D.", "nline", "dword", "mword{0-1}", "stopword{0-2}", help="D code", only=LQ5),
]

# (G code, mnemonic, title): one list for every model.
MNEMONICS = [
    ("G00", "RAPID", "Rapid move"),
    ("G01", "MOVE", "Linear move"),
    ("G02", "CWARC", "Clockwise arc"),
    ("G03", "CCWARC", "Anticlockwise arc"),
    ("G04", "DWELL", "Dwell"),
    ("G05", "WAITIN", "Wait for input"),
    ("G20", "JUMP", "Jump"),
    ("G21", "JUMPIN", "Jump on input"),
    ("G22", "CALL", "Call sub program"),
    ("G23", "LOOP", "Loop on register"),
    ("G28", "HOME", "Home"),
    ("G30", "GOPOS", "Rapid to stored position"),
    ("G31", "MOVEPOS", "Linear move to stored position"),
    ("G50", "SETREG", "Set register"),
    ("G51", "ADDREG", "Register offset"),
    ("G73", "ENDSUB", "End of sub program"),
    ("G79", "ENDMAIN", "End of main program"),
    ("G90", "ABS", "Absolute positions"),
    ("G91", "INC", "Relative positions"),
    ("G92", "SETPOS", "Set present position"),
]

TERM = re.compile(r'^(?P<text>"[^"]*"|[^{]+)(\{(?P<min>\d+)-(?P<max>\d+|n)\})?$')


def sql(value):
    if value is None:
        return "NULL"
    if isinstance(value, str):
        return "'" + value.replace("'", "''") + "'"
    if isinstance(value, float) and value.is_integer():
        value = int(value)
    return str(value)


def belongs(only, model):
    return not only or model.family in only


def expand_term(term, model):
    match = TERM.match(term)
    if not match:
        raise SystemExit("bad term: " + term)
    text = match.group("text").replace("AXES", model.axes).replace("CENTRES", model.centres)
    low = int(match.group("min") or 1)
    high = match.group("max") or "1"
    high = len(model.axes) if high == "n" else int(high)
    return text, low, high


def check_names(model, types, rules):
    known = {t[0] for t in types} | {r.name for r in rules}
    for r in rules:
        if len(r.terms) > 10:
            raise SystemExit("%s: more than ten terms" % r.name)
        for term in r.terms:
            text = expand_term(term, model)[0]
            if not text.startswith('"') and text not in known:
                raise SystemExit("%s on %s: unknown term %s" % (r.name, model.tag, text))
    if len(types) > 20 or len(rules) > 150:
        raise SystemExit("%s: more rows than the checker holds" % model.tag)


def rule_row(table, r, model):
    columns = ["name", "compulsory", "Logic", '"no terms"']
    values = [r.name, 1, r.logic, len(r.terms)]
    for k, term in enumerate(r.terms, start=1):
        text, low, high = expand_term(term, model)
        if not text.startswith('"'):
            text = text.strip()
        columns += ['"term %d"' % k, '"min %d"' % k, '"max %d"' % k]
        values += [text, low, high]
    columns += ['"critical failure"', '"space follows"', '"store term"', '"store in"',
                '"term rule"', '"FlyBy Help"']
    values += [0, r.space, r.store, r.store_in, r.action, r.help]
    return 'INSERT INTO "%s" (%s)\n    VALUES (%s);' % (
        table, ", ".join(columns), ", ".join(sql(v) for v in values))


def model_file(model):
    tag = model.tag
    types = [t for t in DATA_TYPES if belongs(t[6], model)]
    rules = [r for r in RULES if belongs(r.only, model)]
    check_names(model, types, rules)
    out = ["-- Generated by tools/gcode_dialect.py from its dialect tables; do not edit.",
           "-- The rule set of tag %s (%s family, axes %s); data/db/README.md describes it."
           % (tag, model.family, " ".join(model.axes))]
    for name, low, high, dp, fmt, help_text, _ in types:
        out.append('INSERT INTO "Table - %s Data Types" (name, Min, Max, dp, Format, '
                   '"FlyBy Help") VALUES (%s);'
                   % (tag, ", ".join(sql(v) for v in (name, low, high, dp, fmt, help_text))))
    if tag in AXES_ALREADY_THERE:
        out.append("-- The axis letters %s of this tag are in its axes table since the start."
                   % " ".join(model.axes))
    else:
        out.append('INSERT INTO "Table - %s Axes" (letter) VALUES %s;'
                   % (tag, ", ".join("(%s)" % sql(a) for a in model.axes)))
    for name, value in GENERAL_RULES:
        out.append('INSERT INTO "Table - %s General Rules" (rule, Value) VALUES (%s, %s);'
                   % (tag, sql(name), sql(value)))
    for r in rules:
        out.append(rule_row("Table - %s Rules" % tag, r, model))
    return "\n".join(out) + "\n"


def mnemonics_file():
    rows = ",\n".join("    (%s, %s, %s)" % (sql(g), sql(m), sql(t)) for g, m, t in MNEMONICS)
    return ("-- Generated by tools/gcode_dialect.py; do not edit.\n"
            "-- The mnemonics, one list for every model.\n"
            'INSERT INTO "Table - Mnemonics" ("G Code", Mnemonic, Title) VALUES\n'
            + rows + ";\n")


def outputs():
    files = {m.file_name: model_file(m) for m in MODELS}
    files[MNEMONICS_FILE] = mnemonics_file()
    return files


def main(argv):
    check = "--check" in argv
    stale = []
    for name, text in outputs().items():
        path = OUT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("Generated rule files differ from tools/gcode_dialect.py: " + ", ".join(stale))
        print("Run: python3 tools/gcode_dialect.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
