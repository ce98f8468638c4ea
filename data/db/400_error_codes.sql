-- The error codes the units report, explained for the error-code lookup and browser. Codes of
-- units outside the LQ series are four hex digits; LQ codes are decimal, at least four digits.
CREATE TABLE "MCErrors" (
    "Error_Code" TEXT NOT NULL,
    "Error_Type" TEXT NOT NULL,
    "Description" TEXT NOT NULL,
    "Cause1" TEXT NOT NULL,
    "Remedy1" TEXT NOT NULL
);
INSERT INTO "MCErrors" ("Error_Code", "Error_Type", "Description", "Cause1", "Remedy1") VALUES
('0011', 'LQ unit', 'Power cycle required', 'Unit parameters were written; they take effect after the next power-up.', 'Switch the PLC off and on again.'),
('0018', 'LQ task', 'Program not found', 'The task was started with a program number that is not stored in the unit.', 'Download the program, or correct the program number.'),
('0101', 'Unit', 'Memory check error', 'The unit found its stored data damaged at power-up.', 'Download the parameters and programs again.'),
('0111', 'Unit', 'Power cycle required', 'Unit parameters were written; they take effect after the next power-up.', 'Switch the PLC off and on again.'),
('00A5', 'Task', 'Block format error', 'A program block holds a code the unit cannot execute.', 'Check the program with the rule checker and download it again.'),
('00B2', 'Task', 'Program number out of range', 'The task was asked to run a program number the unit does not support.', 'Use a program number within the unit''s range.'),
('1F40', 'Axis', 'Following error too large', 'The axis lagged behind its target by more than the allowed error.', 'Check the drive, the load and the gain parameters.'),
('3000', 'Axis', 'Clockwise limit reached', 'The axis ran onto its clockwise limit input.', 'Move the axis off the limit and check the program''s positions.'),
('3001', 'Axis', 'Counter-clockwise limit reached', 'The axis ran onto its counter-clockwise limit input.', 'Move the axis off the limit and check the program''s positions.'),
('9000', 'Axis', 'Drive alarm', 'The servo drive reported an alarm on its alarm input.', 'Read the drive''s alarm display and clear its cause, then reset the alarm.'),
('40000', 'LQ axis', 'Drive alarm', 'The servo drive reported an alarm on its alarm input.', 'Read the drive''s alarm display and clear its cause, then reset the alarm.'),
('65535', 'LQ unit', 'Unit fault', 'The unit stopped on an internal fault.', 'Switch the PLC off and on again; when it recurs, replace the unit.');
CREATE VIEW "Query - Ordered errors" AS
    SELECT "Error_Code", "Error_Type", "Description", "Cause1", "Remedy1" FROM "MCErrors"
    ORDER BY "Error_Code";
