-- The axes of the LQ5W-MV481 rule set; the start-up check counts its rows.
CREATE TABLE "Table - Q5/481 Axes" (
    "Axis" TEXT NOT NULL
);
INSERT INTO "Table - Q5/481 Axes" ("Axis") VALUES ('X'), ('Y'), ('Z'), ('U');
