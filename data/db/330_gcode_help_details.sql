-- The G-code reference card's help: one row per code (a G code, or "M" for the M codes) with
-- its help page in HTML (shown in the card's rich-text view), and per model the plain-text pages
-- "Addresses" and "Registers". A Yes/No column per unit model says which models the row is for;
-- each model has at most one row per code, and every code the model's rules know has one.
-- Rows are read in table order, which is the order of the card's list.
CREATE TABLE "Table - help details" (
    "GCode" TEXT NOT NULL,
    "help text" TEXT,
    "310-281" BOOLEAN NOT NULL DEFAULT 0,
    "700-281" BOOLEAN NOT NULL DEFAULT 0,
    "700-481" BOOLEAN NOT NULL DEFAULT 0,
    "Q5-281" BOOLEAN NOT NULL DEFAULT 0,
    "Q5-481" BOOLEAN NOT NULL DEFAULT 0
);

INSERT INTO "Table - help details" VALUES ('G00', '<p><b>G00</b> Rapid move</p>
<p>Rapid positioning: the named axes go to their targets at their maximum speed.</p>
<p>Form:<br/><tt>Nxxx G00 &lt;axis&gt;&lt;position&gt;{1-2} [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>target of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>The positions are absolute or relative as the last G90 or G91 set.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G00 X100 Y-25.5
N002 G00 X0 /
N003 G79</pre>',
    1, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G00', '<p><b>G00</b> Rapid move</p>
<p>Rapid positioning: the named axes go to their targets at their maximum speed.</p>
<p>Form:<br/><tt>Nxxx G00 &lt;axis&gt;&lt;position&gt;{1-4} [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>target of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>The positions are absolute or relative as the last G90 or G91 set.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G00 X100 Y-25.5 Z10
N002 G00 U45 /
N003 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('G01', '<p><b>G01</b> Linear move</p>
<p>Linear interpolation: the named axes move together in a straight line to their targets at the feed rate.</p>
<p>Form:<br/><tt>Nxxx G01 &lt;axis&gt;&lt;position&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>target of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Two F words make a feed pair: the move runs at the first feed and slows to the second towards its end. The second feed must be lower than the first.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G01 X50.5 Y20 F1200
N002 G01 X80 F1200 F300 /
N003 G79</pre>',
    1, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G01', '<p><b>G01</b> Linear move</p>
<p>Linear interpolation: the named axes move together in a straight line to their targets at the feed rate.</p>
<p>Form:<br/><tt>Nxxx G01 &lt;axis&gt;&lt;position&gt;{1-4} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>target of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Two F words make a feed pair: the move runs at the first feed and slows to the second towards its end. The second feed must be lower than the first.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G01 X50.5 Y20 F1200
N002 G01 X80 F1200 F300 /
N003 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('G02', '<p><b>G02</b> Clockwise arc</p>
<p>Circular interpolation clockwise in the plane of two axes, from the present position to the end point, given by its radius or by its centre.</p>
<p>Form:<br/><tt>Nxxx G02 &lt;axis&gt;&lt;position&gt;{1-2} R&lt;radius&gt; [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt><br/><tt>Nxxx G02 &lt;axis&gt;&lt;position&gt;{1-2} &lt;centre&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>end point of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>R&lt;radius&gt;</tt></td><td>radius of the arc</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>&lt;centre&gt;&lt;offset&gt;</tt></td><td>centre relative to the start point: I (X), J (Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Give either R or the centre words, never both; each centre letter once.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G00 X0 Y0
N002 G02 X20 Y0 R10 F800
N003 G02 X0 Y0 I-10 J0 F800 F200 /
N004 G79</pre>',
    1, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G02', '<p><b>G02</b> Clockwise arc</p>
<p>Circular interpolation clockwise in the plane of two axes, from the present position to the end point, given by its radius or by its centre.</p>
<p>Form:<br/><tt>Nxxx G02 &lt;axis&gt;&lt;position&gt;{1-2} R&lt;radius&gt; [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt><br/><tt>Nxxx G02 &lt;axis&gt;&lt;position&gt;{1-2} &lt;centre&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>end point of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>R&lt;radius&gt;</tt></td><td>radius of the arc</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>&lt;centre&gt;&lt;offset&gt;</tt></td><td>centre relative to the start point: I (X), J (Y), K (Z), H (U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Give either R or the centre words, never both; each centre letter once.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G00 Z0 U0
N002 G02 Z20 U0 R10 F800
N003 G02 Z0 U0 K-10 H0 F800 F200 /
N004 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('G03', '<p><b>G03</b> Anticlockwise arc</p>
<p>Circular interpolation anticlockwise in the plane of two axes, from the present position to the end point, given by its radius or by its centre.</p>
<p>Form:<br/><tt>Nxxx G03 &lt;axis&gt;&lt;position&gt;{1-2} R&lt;radius&gt; [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt><br/><tt>Nxxx G03 &lt;axis&gt;&lt;position&gt;{1-2} &lt;centre&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>end point of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>R&lt;radius&gt;</tt></td><td>radius of the arc</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>&lt;centre&gt;&lt;offset&gt;</tt></td><td>centre relative to the start point: I (X), J (Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Give either R or the centre words, never both; each centre letter once.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G00 X0 Y0
N002 G03 X20 Y0 R10 F800
N003 G03 X0 Y0 I-10 J0 F800 F200 /
N004 G79</pre>',
    1, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G03', '<p><b>G03</b> Anticlockwise arc</p>
<p>Circular interpolation anticlockwise in the plane of two axes, from the present position to the end point, given by its radius or by its centre.</p>
<p>Form:<br/><tt>Nxxx G03 &lt;axis&gt;&lt;position&gt;{1-2} R&lt;radius&gt; [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt><br/><tt>Nxxx G03 &lt;axis&gt;&lt;position&gt;{1-2} &lt;centre&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>end point of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>R&lt;radius&gt;</tt></td><td>radius of the arc</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>&lt;centre&gt;&lt;offset&gt;</tt></td><td>centre relative to the start point: I (X), J (Y), K (Z), H (U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Give either R or the centre words, never both; each centre letter once.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G00 Z0 U0
N002 G03 Z20 U0 R10 F800
N003 G03 Z0 U0 K-10 H0 F800 F200 /
N004 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('G04', '<p><b>G04</b> Dwell</p>
<p>Waits the given time before the next line.</p>
<p>Form:<br/><tt>Nxxx G04 T&lt;time&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>T&lt;time&gt;</tt></td><td>dwell time in seconds</td><td>0 to 999.99, up to 2 decimals</td></tr>
</table>
<p>Example:</p>
<pre>N000 P001 XY
N001 G01 X10 F500
N002 G04 T1.5
N003 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G05', '<p><b>G05</b> Wait for input</p>
<p>Waits until the input is on, then goes on with the next line.</p>
<p>Form:<br/><tt>Nxxx G05 I&lt;input&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>I&lt;input&gt;</tt></td><td>input number</td><td>1 to 16</td></tr>
</table>
<p>Example:</p>
<pre>N000 P001 XY
N001 G05 I3
N002 G01 X10 F500
N003 G79</pre>',
    0, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G20', '<p><b>G20</b> Jump</p>
<p>Jumps to the line with the given number.</p>
<p>Form:<br/><tt>Nxxx G20 N&lt;target&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>N&lt;target&gt;</tt></td><td>number of the line to jump to; the line must exist in the program</td><td>0 to 999</td></tr>
</table>
<p>Renumbering rewrites the target with the line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G01 X10 F500
N002 G01 X0 F500
N003 G21 I1 N005
N004 G20 N001
N005 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G21', '<p><b>G21</b> Jump on input</p>
<p>Jumps to the line with the given number when the input is on; otherwise goes on with the next line.</p>
<p>Form:<br/><tt>Nxxx G21 I&lt;input&gt; N&lt;target&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>I&lt;input&gt;</tt></td><td>input number</td><td>1 to 16</td></tr>
<tr><td><tt>N&lt;target&gt;</tt></td><td>number of the line to jump to; the line must exist in the program</td><td>0 to 999</td></tr>
</table>
<p>Renumbering rewrites the target with the line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G01 X10 F500
N002 G21 I2 N004
N003 G20 N001
N004 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G22', '<p><b>G22</b> Call sub program</p>
<p>Runs the sub program; its G73 returns to the line after the call.</p>
<p>Form:<br/><tt>Nxxx G22 P&lt;sub&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>P&lt;sub&gt;</tt></td><td>number of the sub program</td><td>50 to 99</td></tr>
</table>
<p>Example:</p>
<pre>N000 P001 XY
N001 G22 P050
N002 G22 P51
N003 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G23', '<p><b>G23</b> Loop on register</p>
<p>Counts the register down by one and jumps to the line while the register is not zero.</p>
<p>Form:<br/><tt>Nxxx G23 A&lt;register&gt; N&lt;target&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>A&lt;register&gt;</tt></td><td>loop counter</td><td>0 to 1999</td></tr>
<tr><td><tt>N&lt;target&gt;</tt></td><td>number of the line to jump to; the line must exist in the program</td><td>0 to 999</td></tr>
</table>
<p>Set the counter first, for example with G50 and the value type T5.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G50 T5 A010 3
N002 G01 X10 F500
N003 G01 X0 F500
N004 G23 A010 N002
N005 G79</pre>',
    0, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G28', '<p><b>G28</b> Home</p>
<p>Origin search of the named axes; each value is the position the origin gets.</p>
<p>Form:<br/><tt>Nxxx G28 &lt;axis&gt;&lt;position&gt;{1-2}</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>position of the origin of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G28 X0 Y0
N002 G79</pre>',
    1, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G28', '<p><b>G28</b> Home</p>
<p>Origin search of the named axes; each value is the position the origin gets.</p>
<p>Form:<br/><tt>Nxxx G28 &lt;axis&gt;&lt;position&gt;{1-4}</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>position of the origin of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G28 X0 Y0 Z0 U0
N002 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('G30', '<p><b>G30</b> Rapid to stored position</p>
<p>Rapid positioning of each named axis to the position stored at its address in the unit''s position data.</p>
<p>Form:<br/><tt>Nxxx G30 &lt;axis&gt;&lt;address&gt;{1-2} [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;address&gt;</tt></td><td>address of the stored position of one axis (X, Y)</td><td>0 to 1999</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G30 X12 Y13
N002 G30 X14 /
N003 G79</pre>',
    0, 0, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G30', '<p><b>G30</b> Rapid to stored position</p>
<p>Rapid positioning of each named axis to the position stored at its address in the unit''s position data.</p>
<p>Form:<br/><tt>Nxxx G30 &lt;axis&gt;&lt;address&gt;{1-4} [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;address&gt;</tt></td><td>address of the stored position of one axis (X, Y, Z, U)</td><td>0 to 1999</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G30 X12 Y13
N002 G30 X14 /
N003 G79</pre>',
    0, 0, 0, 0, 1);
INSERT INTO "Table - help details" VALUES ('G31', '<p><b>G31</b> Linear move to stored position</p>
<p>Linear interpolation of the named axes to the positions stored at their addresses, at the feed rate.</p>
<p>Form:<br/><tt>Nxxx G31 &lt;axis&gt;&lt;address&gt;{1-2} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;address&gt;</tt></td><td>address of the stored position of one axis (X, Y)</td><td>0 to 1999</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G31 X12 Y13 F500
N002 G31 Y20 F500 F100 /
N003 G79</pre>',
    0, 0, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G31', '<p><b>G31</b> Linear move to stored position</p>
<p>Linear interpolation of the named axes to the positions stored at their addresses, at the feed rate.</p>
<p>Form:<br/><tt>Nxxx G31 &lt;axis&gt;&lt;address&gt;{1-4} [F&lt;feed&gt; [F&lt;feed&gt;]] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;address&gt;</tt></td><td>address of the stored position of one axis (X, Y, Z, U)</td><td>0 to 1999</td></tr>
<tr><td><tt>F&lt;feed&gt;</tt></td><td>feed rate; a second F is a lower end feed</td><td>1 to 60000, up to 1 decimal</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G31 X12 Y13 F500
N002 G31 Y20 F500 F100 /
N003 G79</pre>',
    0, 0, 0, 0, 1);
INSERT INTO "Table - help details" VALUES ('G50', '<p><b>G50</b> Set register</p>
<p>Writes a value of the given type into a register.</p>
<p>Form:<br/><tt>Nxxx G50 T&lt;type&gt; A&lt;register&gt; &lt;value&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>T&lt;type&gt;</tt></td><td>value type: T5 counter (1 to 250), T6 percentage (0 to 100), T7 time in 0.01 s (0 to 10000), T8 word (0 to 65000)</td><td>5 to 8</td></tr>
<tr><td><tt>A&lt;register&gt;</tt></td><td>register written</td><td>0 to 1999</td></tr>
<tr><td><tt>&lt;value&gt;</tt></td><td>value, checked against the range of its type</td><td>0 to 65000</td></tr>
</table>
<p>Example:</p>
<pre>N000 P001 XY
N001 G50 T5 A1 250
N002 G50 T6 A020 80
N003 G50 T8 A1999 65000
N004 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G51', '<p><b>G51</b> Register offset</p>
<p>Sets the first register to the second register plus the offset.</p>
<p>Form:<br/><tt>Nxxx G51 A&lt;register&gt; A&lt;register&gt; &lt;offset&gt;</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>A&lt;register&gt;</tt></td><td>register written</td><td>0 to 1999</td></tr>
<tr><td><tt>A&lt;register&gt;</tt></td><td>register read</td><td>0 to 1999</td></tr>
<tr><td><tt>&lt;offset&gt;</tt></td><td>offset added, whole number</td><td>-99999 to 99999</td></tr>
</table>
<p>Example:</p>
<pre>N000 P001 XY
N001 G51 A001 A002 -5
N002 G51 A3 A3 100
N003 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G73', '<p><b>G73</b> End of sub program</p>
<p>Ends a sub program (program number 050 to 099) and returns to the line after the call. It is the last line of a sub program.</p>
<p>Form:<br/><tt>Nxxx G73</tt></p>
<p>No words follow the code.</p>
<p>A main program ends with G79 instead.</p>
<p>Example:</p>
<pre>N000 P050 XY
N001 G01 X5 F500
N002 G73</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G79', '<p><b>G79</b> End of main program</p>
<p>Ends a main program (program number 000 to 049). It is the last line of a main program.</p>
<p>Form:<br/><tt>Nxxx G79</tt></p>
<p>No words follow the code.</p>
<p>A sub program ends with G73 instead.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G00 X0 Y0
N002 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G90', '<p><b>G90</b> Absolute positions</p>
<p>From this line on, positions are absolute. A program starts in this state.</p>
<p>Form:<br/><tt>Nxxx G90</tt></p>
<p>No words follow the code.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G91
N002 G01 X10 F500
N003 G90
N004 G00 X0
N005 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G91', '<p><b>G91</b> Relative positions</p>
<p>From this line on, positions are relative to the present position, until G90.</p>
<p>Form:<br/><tt>Nxxx G91</tt></p>
<p>No words follow the code.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G91
N002 G01 X10 Y-5 F500
N003 G90
N004 G79</pre>',
    1, 1, 1, 1, 1);
INSERT INTO "Table - help details" VALUES ('G92', '<p><b>G92</b> Set present position</p>
<p>Sets the present position of the named axes to the values given, without moving them.</p>
<p>Form:<br/><tt>Nxxx G92 &lt;axis&gt;&lt;position&gt;{1-2}</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>new present position of one axis (X, Y)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 G92 X0 Y0
N002 G01 X10 F500
N003 G79</pre>',
    0, 1, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('G92', '<p><b>G92</b> Set present position</p>
<p>Sets the present position of the named axes to the values given, without moving them.</p>
<p>Form:<br/><tt>Nxxx G92 &lt;axis&gt;&lt;position&gt;{1-4}</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>&lt;axis&gt;&lt;position&gt;</tt></td><td>new present position of one axis (X, Y, Z, U)</td><td>-39999999 to 39999999, up to 4 decimals</td></tr>
</table>
<p>Words stand in the order shown; each axis at most once, and only the axes named on the first line.</p>
<p>Example:</p>
<pre>N000 P001 XYZU
N001 G92 X0 Y0
N002 G01 X10 F500
N003 G79</pre>',
    0, 0, 1, 0, 1);
INSERT INTO "Table - help details" VALUES ('M', '<p><b>M</b> M codes</p>
<p>An M code is handed to the PLC, and the unit waits until the PLC answers.</p>
<p>Form:<br/><tt>Nxxx M&lt;code&gt; [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>M&lt;code&gt;</tt></td><td>M code, handed to the PLC; the unit waits for its answer</td><td>0 to 999</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>The code is written with up to three digits and compiled with three (M5 becomes M005).</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 M010
N002 M5 /
N003 G79</pre>',
    1, 1, 1, 0, 0);
INSERT INTO "Table - help details" VALUES ('M', '<p><b>M</b> M codes and D codes</p>
<p>An M code is handed to the PLC, and the unit waits until the PLC answers. A D code is put on the unit''s data outputs for the PLC, without waiting. One line may carry an M code, a D code, or both.</p>
<p>Form:<br/><tt>Nxxx M&lt;code&gt; [D&lt;code&gt;] [/]</tt><br/><tt>Nxxx D&lt;code&gt; [M&lt;code&gt;] [/]</tt></p>
<table border="1" cellspacing="0" cellpadding="2">
<tr><th>word</th><th>meaning</th><th>range</th></tr>
<tr><td><tt>M&lt;code&gt;</tt></td><td>M code, handed to the PLC; the unit waits for its answer</td><td>0 to 999</td></tr>
<tr><td><tt>D&lt;code&gt;</tt></td><td>D code, put on the data outputs</td><td>0 to 255</td></tr>
<tr><td><tt>/</tt></td><td>stop-over: go on to the next line without stopping</td><td>once</td></tr>
</table>
<p>The codes are compiled with three digits (M5 becomes M005, D10 becomes D010).</p>
<p>M, D and the stop-over / may not all three stand on one line.</p>
<p>Example:</p>
<pre>N000 P001 XY
N001 M010
N002 D20 /
N003 D020 M100
N004 M5 /
N005 G79</pre>',
    0, 0, 0, 1, 1);
INSERT INTO "Table - help details" VALUES ('Addresses', 'Line numbers: N000 to N999; the first line is N000. Jump targets (G20, G21) name a line of the same program.
Program numbers: main programs P000 to P049, sub programs P050 to P099 (called with G22).
Axes: X, Y.
Inputs: I1 to I16 (G21).
M codes: M000 to M999.',
    1, 0, 0, 0, 0);
INSERT INTO "Table - help details" VALUES ('Addresses', 'Line numbers: N000 to N999; the first line is N000. Jump targets (G20, G21, G23) name a line of the same program.
Program numbers: main programs P000 to P049, sub programs P050 to P099 (called with G22).
Axes: X, Y.
Inputs: I1 to I16 (G05, G21).
M codes: M000 to M999.',
    0, 1, 0, 0, 0);
INSERT INTO "Table - help details" VALUES ('Addresses', 'Line numbers: N000 to N999; the first line is N000. Jump targets (G20, G21, G23) name a line of the same program.
Program numbers: main programs P000 to P049, sub programs P050 to P099 (called with G22).
Axes: X, Y, Z, U.
Inputs: I1 to I16 (G05, G21).
M codes: M000 to M999.',
    0, 0, 1, 0, 0);
INSERT INTO "Table - help details" VALUES ('Addresses', 'Line numbers: N000 to N999; the first line is N000. Jump targets (G20, G21, G23) name a line of the same program.
Program numbers: main programs P000 to P049, sub programs P050 to P099 (called with G22).
Axes: X, Y.
Inputs: I1 to I16 (G05, G21).
M codes: M000 to M999.
D codes: D000 to D255.
Stored positions: addresses 0 to 1999 of the unit''s position data, one address per axis word (G30, G31).',
    0, 0, 0, 1, 0);
INSERT INTO "Table - help details" VALUES ('Addresses', 'Line numbers: N000 to N999; the first line is N000. Jump targets (G20, G21, G23) name a line of the same program.
Program numbers: main programs P000 to P049, sub programs P050 to P099 (called with G22).
Axes: X, Y, Z, U.
Inputs: I1 to I16 (G05, G21).
M codes: M000 to M999.
D codes: D000 to D255.
Stored positions: addresses 0 to 1999 of the unit''s position data, one address per axis word (G30, G31).',
    0, 0, 0, 0, 1);
INSERT INTO "Table - help details" VALUES ('Registers', 'Registers: A000 to A1999.
G50 writes a value of a type: T5 counter 1 to 250, T6 percentage 0 to 100, T7 time in 0.01 s 0 to 10000, T8 word 0 to 65000.
G51 sets a register to another register plus an offset of -99999 to 99999.',
    1, 1, 1, 1, 1);
