-- Reports database of Zelqua: tables filled just before a report is shown.
-- Every table ends with seq, the order in which its rows were stored.

-- Lines of the last STU estimate report prepared.
CREATE TABLE tqvep_tstptrep (
  field1 TEXT COLLATE NOCASE,
  field2 TEXT COLLATE NOCASE,
  field3 REAL,
  seq INTEGER PRIMARY KEY
);

-- Estimation summary ----------------------------------------------------------------------------

-- One line per project: its size and effort under its technique.
CREATE TABLE Report_EstimationData (
  fqvep_prjid     TEXT COLLATE NOCASE,
  fqvep_prjname   TEXT COLLATE NOCASE,
  fqvep_tech      TEXT COLLATE NOCASE,
  fqv_ep_equi_fp  REAL,
  fqvep_size      REAL,
  fqvep_pd        REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_EstimationData_name ON Report_EstimationData (fqvep_prjname);
