-- Main database of Zelqua. Every text column ignores letter case in comparisons.
-- Column order matters where rows are read by position.

-- Shared tables ------------------------------------------------------------------------------

CREATE TABLE project (
  fqv_ep_project_id          TEXT COLLATE NOCASE,
  fqv_ep_project_name        TEXT COLLATE NOCASE,
  fqv_ep_project_type        TEXT COLLATE NOCASE,
  fqv_ep_project_incharge    TEXT COLLATE NOCASE,
  fqv_ep_project_start_date  TEXT COLLATE NOCASE,
  fqv_ep_project_end_date    TEXT COLLATE NOCASE,
  fqv_et_est_tech            TEXT COLLATE NOCASE,
  fqv_et_gl                  TEXT COLLATE NOCASE,
  fqv_et_pm                  TEXT COLLATE NOCASE,
  fqv_ep_estime              REAL,
  fqv_ep_est_size            REAL,
  fqv_ep_equi_fp             REAL,
  fqv_ep_productivity        REAL,
  fqv_ep_prod_type           TEXT COLLATE NOCASE,
  fqv_ep_perdays_fp          REAL,
  fqv_ep_pd_cost             REAL,
  fqv_ep_cost1 TEXT COLLATE NOCASE, fqv_ep_qt1 REAL, fqv_ep_utrt1 REAL,
  fqv_ep_cost2 TEXT COLLATE NOCASE, fqv_ep_qt2 REAL, fqv_ep_utrt2 REAL,
  fqv_ep_cost3 TEXT COLLATE NOCASE, fqv_ep_qt3 REAL, fqv_ep_utrt3 REAL,
  fqv_ep_cost4 TEXT COLLATE NOCASE, fqv_ep_qt4 REAL, fqv_ep_utrt4 REAL,
  fqv_ep_cost5 TEXT COLLATE NOCASE, fqv_ep_qt5 REAL, fqv_ep_utrt5 REAL,
  fqv_ep_cost6 TEXT COLLATE NOCASE, fqv_ep_qt6 REAL, fqv_ep_utrt6 REAL,
  fqv_ep_cost7 TEXT COLLATE NOCASE, fqv_ep_qt7 REAL, fqv_ep_utrt7 REAL,
  fqv_ep_cost8 TEXT COLLATE NOCASE, fqv_ep_qt8 REAL, fqv_ep_utrt8 REAL,
  fqv_ep_cost9 TEXT COLLATE NOCASE, fqv_ep_qt9 REAL, fqv_ep_utrt9 REAL,
  fqv_ep_cost10 TEXT COLLATE NOCASE, fqv_ep_qt10 REAL, fqv_ep_utrt10 REAL
);
CREATE INDEX project_id ON project (fqv_ep_project_id);
CREATE INDEX project_name ON project (fqv_ep_project_name);

-- Employees and their sign-in data; Password holds an argon2id hash. Ships empty.
CREATE TABLE emptable (
  empid     INTEGER CHECK (empid BETWEEN -32768 AND 32767),
  ename     TEXT COLLATE NOCASE,
  userid    TEXT COLLATE NOCASE,
  Password  TEXT COLLATE BINARY,
  empgroup  TEXT COLLATE NOCASE,
  status    TEXT COLLATE NOCASE
);

CREATE TABLE Tqvep_companydetails (
  fqv_ep_companyname TEXT COLLATE NOCASE,
  fqv_ep_address     TEXT COLLATE NOCASE
);

CREATE TABLE kvs_labels (
  kvs_old_label TEXT COLLATE NOCASE,
  kvs_new_label TEXT COLLATE NOCASE
);
CREATE INDEX kvs_labels_old ON kvs_labels (kvs_old_label);

CREATE TABLE Tqvep_Task_master (
  fqv_ep_Task     TEXT COLLATE NOCASE,
  fqv_ep_Phase    TEXT COLLATE NOCASE,
  fqv_ep_prjtype  TEXT COLLATE NOCASE
);
INSERT INTO Tqvep_Task_master VALUES ('Requirements Review', 'Requirements', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Test Planning', 'Test Planning', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Test Case Design', 'Test Design', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Test Data Preparation', 'Test Design', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Test Execution', 'Test Execution', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Defect Reporting', 'Test Execution', 'SDP');
INSERT INTO Tqvep_Task_master VALUES ('Regression Testing', 'Test Execution', 'TP');
INSERT INTO Tqvep_Task_master VALUES ('Test Summary Report', 'Closure', 'TP');

-- STU estimation ------------------------------------------------------------------------------

-- "Tools" and exactly ten test types; their stored order fills the ten test slots.
CREATE TABLE tqvep_tstwts (
  fqv_ep_test   TEXT COLLATE NOCASE,
  fqv_ep_tstwt  REAL
);
INSERT INTO tqvep_tstwts VALUES ('Tools', 0.8);
INSERT INTO tqvep_tstwts VALUES ('Unit Testing', 0.2);
INSERT INTO tqvep_tstwts VALUES ('Integration Testing', 0.2);
INSERT INTO tqvep_tstwts VALUES ('System Testing', 0.3);
INSERT INTO tqvep_tstwts VALUES ('Acceptance Testing', 0.2);
INSERT INTO tqvep_tstwts VALUES ('Load Testing', 0.1);
INSERT INTO tqvep_tstwts VALUES ('Performance Testing', 0.15);
INSERT INTO tqvep_tstwts VALUES ('Stress Testing', 0.1);
INSERT INTO tqvep_tstwts VALUES ('End-to-End Testing', 0.15);
INSERT INTO tqvep_tstwts VALUES ('Functional Testing', 0.25);
INSERT INTO tqvep_tstwts VALUES ('Negative Testing', 0.1);

CREATE TABLE tqvep_aptypes (
  fqv_ep_aptype  TEXT COLLATE NOCASE,
  fqv_ep_apwt    REAL
);
INSERT INTO tqvep_aptypes VALUES ('Stand-alone Desktop', 1);
INSERT INTO tqvep_aptypes VALUES ('Client Server', 1.1);
INSERT INTO tqvep_aptypes VALUES ('Web Application', 1.2);
INSERT INTO tqvep_aptypes VALUES ('Mobile Application', 1.25);
INSERT INTO tqvep_aptypes VALUES ('Data Warehouse', 1.3);
INSERT INTO tqvep_aptypes VALUES ('Embedded / Real-time', 1.5);

CREATE TABLE tqvep_langs (
  fqv_ep_lang    TEXT COLLATE NOCASE,
  fqv_ep_langwt  REAL
);
INSERT INTO tqvep_langs VALUES ('Java', 1);
INSERT INTO tqvep_langs VALUES ('C#', 1);
INSERT INTO tqvep_langs VALUES ('C', 1.2);
INSERT INTO tqvep_langs VALUES ('C++', 1.15);
INSERT INTO tqvep_langs VALUES ('Python', 0.9);
INSERT INTO tqvep_langs VALUES ('JavaScript', 0.95);
INSERT INTO tqvep_langs VALUES ('Visual Basic', 0.9);
INSERT INTO tqvep_langs VALUES ('COBOL', 1.3);
INSERT INTO tqvep_langs VALUES ('SQL / PL-SQL', 1.05);

-- One saved estimate per project.
CREATE TABLE tqvep_tstpts (
  fqv_ep_project_id   TEXT COLLATE NOCASE,
  fqv_ep_tech         TEXT COLLATE NOCASE,
  fqv_ep_size         REAL,
  fqv_ep_convfactor   REAL,
  fqv_ep_aptype       TEXT COLLATE NOCASE,
  fqv_ep_apwt         REAL,
  fqv_ep_lang         TEXT COLLATE NOCASE,
  fqv_ep_langwt       REAL,
  fqv_ut_desc   TEXT COLLATE NOCASE,
  fqv_it_desc   TEXT COLLATE NOCASE,
  fqv_st_desc   TEXT COLLATE NOCASE,
  fqv_at_desc   TEXT COLLATE NOCASE,
  fqv_ldt_desc  TEXT COLLATE NOCASE,
  fqv_pt_desc   TEXT COLLATE NOCASE,
  fqv_stt_desc  TEXT COLLATE NOCASE,
  fqv_eet_desc  TEXT COLLATE NOCASE,
  fqv_ft_desc   TEXT COLLATE NOCASE,
  fqv_nt_desc   TEXT COLLATE NOCASE,
  fqv_ep_utwt   REAL,
  fqv_ep_itwt   REAL,
  fqv_ep_stwt   REAL,
  fqv_ep_atwt   REAL,
  fqv_ep_ldtwt  REAL,
  fqv_ep_ptwt   REAL,
  fqv_ep_sttwt  REAL,
  fqv_ep_eetwt  REAL,
  fqv_ep_ftwt   REAL,
  fqv_ep_ntwt   REAL,
  fqv_ep_tools        INTEGER,
  fqv_ep_toolswt      REAL,
  fqv_ep_vaf          REAL,
  fqv_ep_tstpts       REAL,
  fqv_ep_productivity REAL,
  fqv_ep_effort       REAL
);
CREATE INDEX tqvep_tstpts_project ON tqvep_tstpts (fqv_ep_project_id);

-- Cost estimation -----------------------------------------------------------------------------

-- Scheduling ----------------------------------------------------------------------------------

-- Technique tables and the Mk II summary --------------------------------------------------------
