-- Reports database of Zelqua: tables filled just before a report is shown.

-- Lines of the last STU estimate report prepared.
CREATE TABLE tqvep_tstptrep (
  field1 TEXT COLLATE NOCASE,
  field2 TEXT COLLATE NOCASE,
  field3 REAL
);

-- Estimation summary ----------------------------------------------------------------------------
