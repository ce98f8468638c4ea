-- The rule set of the T310K-MV281 (tag 310/281, axes X and Y): line numbers N000-N999, the
-- first line N000 Pppp with the axes used, comments *nnn text, and the instructions G00
-- rapid, G01 line, G02/G03 arcs (R or centre words), G20 jump, G28 home, G50 typed register
-- value, G51 register offset, G73/G79 end of a sub/main program, and Mmmm, each ending with
-- an optional stop-over "/" where the rule allows it.
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('lineno', 0, 999, 0, '000', 'Line number');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('lineref', 0, 999, 0, NULL, 'Line number');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('progno', 0, 99, 0, '000', 'Program number');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('gnum', 0, 99, 0, NULL, NULL);
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('mcode', 0, 999, 0, '000', 'M code');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('pos', -39999999, 39999999, 4, NULL, 'Position');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('speed', 1, 60000, 1, NULL, 'Speed');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('typedigit', 5, 8, 0, NULL, 'Value type');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('regno', 0, 1999, 0, '000', 'Register');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('hvalue', 0, 65000, 0, NULL, 'Value');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('offset', -99999, 99999, 0, NULL, 'Offset');
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('jump20', 20, 20, 0, NULL, NULL);
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('end79', 79, 79, 0, NULL, NULL);
INSERT INTO "Table - 310/281 Data Types" (name, Min, Max, dp, Format, "FlyBy Help") VALUES ('end73', 73, 73, 0, NULL, NULL);
INSERT INTO "Table - 310/281 Axes" (letter) VALUES ('X'), ('Y');
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('NoLines', 1000);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('CommentTokens', 1);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('CommentLength', 65);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('LineNoTokens', 2);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('NextLine', 0);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('OrgNextLine', -1);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('ProgNo', 0);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('MinMain', 0);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('MaxMain', 49);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('MinSub', 50);
INSERT INTO "Table - 310/281 General Rules" (rule, Value) VALUES ('MaxSub', 99);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('line_start', 1, 1, 1, '"N"', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('line_no', 1, 1, 2, '"N"', 1, 1, 'lineref', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('comment_start', 1, 1, 1, '"*"', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('nline', 1, 1, 2, '"N"', 1, 1, 'lineno', 1, 1, 0, 1, 2, 'NextLine', 'Nxxx');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('pword', 1, 1, 2, '"P"', 1, 1, 'progno', 1, 1, 0, 1, 4, 'ProgNo', 'Pxxx');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('first_line', 1, 1, 3, 'nline', 1, 1, 'pword', 1, 1, '"XY"', 1, 2, 0, NULL, NULL, 'StashAxes', 'Program header');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('axis', 1, 1, 1, '"XY"', 1, 1, 0, NULL, NULL, NULL, 'Axis');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('axword', 1, 1, 2, 'axis', 1, 1, 'pos', 1, 1, 0, 1, NULL, 'UseAxis', '<axis><position>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('fword', 1, 1, 2, '"F"', 1, 1, 'speed', 1, 1, 0, 1, NULL, 'SaveSpeed', 'F<speed>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('stopword', 1, 1, 1, '"/"', 1, 1, 0, NULL, NULL, 'HaveStopOver', 'Stop-over');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('mword', 1, 1, 2, '"M"', 1, 1, 'mcode', 1, 1, 0, 1, NULL, 'StopOverCheck', 'M<code>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('rword', 1, 1, 2, '"R"', 1, 1, 'pos', 1, 1, 0, 1, NULL, 'Radius', 'R<radius>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('cword', 1, 1, 2, '"IJKH"', 1, 1, 'pos', 1, 1, 0, 1, NULL, 'Relcentre', '<centre><position>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('arcword', 1, 2, 3, 'rword', 1, 1, 'cword', 1, 1, '"#none#"', 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('regword', 1, 1, 2, '"A"', 1, 1, 'regno', 1, 1, 0, 1, NULL, NULL, 'A<register>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('typed', 1, 1, 4, '"T"', 1, 1, 'typedigit', 1, 1, 'regword', 1, 1, 'hvalue', 1, 1, 0, NULL, NULL, 'HashRanges', 'T<type>A<register> <value>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('jtarget', 1, 1, 2, '"N"', 1, 1, 'lineref', 1, 1, 0, NULL, 6, 'JumpTarget', 'N<target>');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('natg', 1, 1, 3, 'line_no', 1, 1, '"G"', 1, 1, 'gnum', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('natp', 1, 1, 3, 'line_no', 1, 1, '"P"', 1, 1, 'lineref', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('native', 1, 2, 3, 'natg', 1, 1, 'natp', 1, 1, '"#none#"', 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('native1', 1, 1, 3, 'line_no', 1, 1, '"G"', 1, 1, 'gnum', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('endcode', 1, 2, 3, 'end79', 1, 1, 'end73', 1, 1, '"#none#"', 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('last_line', 1, 1, 3, 'line_no', 1, 1, '"G"', 1, 1, 'endcode', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "term 5", "min 5", "max 5", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('jmp20', 1, 1, 5, 'line_no', 1, 1, '"G"', 1, 1, 'jump20', 1, 1, '"N"', 1, 1, 'lineref', 1, 1, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('jumpers', 1, 2, 2, 'jmp20', 1, 1, '"#none#"', 0, 0, 0, NULL, NULL, NULL, NULL);
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G00.', 1, 1, 4, 'nline', 1, 1, '"G"', 1, 1, '"#00#"', 1, 1, 'axword', 1, 2, 0, NULL, NULL, NULL, 'Rapid move');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "term 5", "min 5", "max 5", "term 6", "min 6", "max 6", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G01.', 1, 1, 6, 'nline', 1, 1, '"G"', 1, 1, '"#01#"', 1, 1, 'axword', 1, 2, 'fword', 0, 2, 'stopword', 0, 1, 0, NULL, NULL, 'CheckSpeed', 'Linear move');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "term 5", "min 5", "max 5", "term 6", "min 6", "max 6", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G02.', 1, 1, 6, 'nline', 1, 1, '"G"', 1, 1, '"#02#"', 1, 1, 'axword', 1, 2, 'arcword', 1, 2, 'fword', 0, 1, 0, NULL, NULL, 'ClearCentre', 'Clockwise arc');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "term 5", "min 5", "max 5", "term 6", "min 6", "max 6", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G03.', 1, 1, 6, 'nline', 1, 1, '"G"', 1, 1, '"#03#"', 1, 1, 'axword', 1, 2, 'arcword', 1, 2, 'fword', 0, 1, 0, NULL, NULL, 'ClearCentre', 'Anticlockwise arc');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G20.', 1, 1, 4, 'nline', 1, 1, '"G"', 1, 1, '"#20#"', 1, 1, 'jtarget', 1, 1, 0, NULL, NULL, NULL, 'Jump');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G28.', 1, 1, 4, 'nline', 1, 1, '"G"', 1, 1, '"#28#"', 1, 1, 'axword', 1, 2, 0, NULL, NULL, 'RestoreAxes', 'Home');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G50.', 1, 1, 4, 'nline', 1, 1, '"G"', 1, 1, '"#50#"', 1, 1, 'typed', 1, 1, 0, NULL, NULL, NULL, 'Set register');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "term 4", "min 4", "max 4", "term 5", "min 5", "max 5", "term 6", "min 6", "max 6", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G51.', 1, 1, 6, 'nline', 1, 1, '"G"', 1, 1, '"#51#"', 1, 1, 'regword', 1, 1, 'regword', 1, 1, 'offset', 1, 1, 0, NULL, NULL, 'CheckNeg', 'Register offset');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G73.', 1, 1, 3, 'nline', 1, 1, '"G"', 1, 1, '"#73#"', 1, 1, 0, NULL, NULL, 'TerminateSub', 'End of sub program');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('G79.', 1, 1, 3, 'nline', 1, 1, '"G"', 1, 1, '"#79#"', 1, 1, 0, NULL, NULL, 'TerminateMain', 'End of main program');
INSERT INTO "Table - 310/281 Rules" (name, compulsory, Logic, "no terms", "term 1", "min 1", "max 1", "term 2", "min 2", "max 2", "term 3", "min 3", "max 3", "critical failure", "space follows", "store term", "term rule", "FlyBy Help")
    VALUES ('M.', 1, 1, 3, 'nline', 1, 1, 'mword', 1, 1, 'stopword', 0, 1, 0, NULL, NULL, NULL, 'M code');
INSERT INTO "Table - Mnemonics" ("G Code", Mnemonic, Title) VALUES
    ('G00', 'RAPID', 'Rapid move'),
    ('G01', 'MOVE', 'Linear move'),
    ('G02', 'CWARC', 'Clockwise arc'),
    ('G03', 'CCWARC', 'Anticlockwise arc'),
    ('G20', 'JUMP', 'Jump'),
    ('G28', 'HOME', 'Home'),
    ('G50', 'SETREG', 'Set register'),
    ('G51', 'ADDREG', 'Register offset'),
    ('G73', 'ENDSUB', 'End of sub program'),
    ('G79', 'ENDMAIN', 'End of main program');
