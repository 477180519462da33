-- Main database of Zelqua. Every text column ignores letter case in comparisons.
-- Column order matters where rows are read by position.
-- REAL /*typed*/ marks a number column a screen may store typed text in: on the team server
-- it keeps that text as it is.
-- Every table ends with seq, the order in which its rows were stored (the cost items
-- catalogue numbers its rows instead). Reference rows name their columns.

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
  fqv_ep_cost10 TEXT COLLATE NOCASE, fqv_ep_qt10 REAL, fqv_ep_utrt10 REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX project_id ON project (fqv_ep_project_id);
CREATE INDEX project_name ON project (fqv_ep_project_name);
CREATE INDEX project_estime ON project (fqv_ep_estime);

-- Employees and their sign-in data; Password holds an argon2id hash. Ships empty.
CREATE TABLE emptable (
  empid     INTEGER CHECK (empid BETWEEN -32768 AND 32767),
  ename     TEXT COLLATE NOCASE,
  userid    TEXT COLLATE NOCASE,
  Password  TEXT COLLATE BINARY,
  empgroup  TEXT COLLATE NOCASE,
  status    TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);

CREATE TABLE Tqvep_companydetails (
  fqv_ep_companyname TEXT COLLATE NOCASE,
  fqv_ep_address     TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);

CREATE TABLE kvs_labels (
  kvs_old_label TEXT COLLATE NOCASE,
  kvs_new_label TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX kvs_labels_old ON kvs_labels (kvs_old_label);

CREATE TABLE Tqvep_Task_master (
  fqv_ep_Task     TEXT COLLATE NOCASE,
  fqv_ep_Phase    TEXT COLLATE NOCASE,
  fqv_ep_prjtype  TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Requirements Review', 'Requirements', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Test Planning', 'Test Planning', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Test Case Design', 'Test Design', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Test Data Preparation', 'Test Design', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Test Execution', 'Test Execution', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Defect Reporting', 'Test Execution', 'SDP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Regression Testing', 'Test Execution', 'TP');
INSERT INTO Tqvep_Task_master (fqv_ep_Task, fqv_ep_Phase, fqv_ep_prjtype) VALUES ('Test Summary Report', 'Closure', 'TP');

-- STU estimation ------------------------------------------------------------------------------

-- "Tools" and exactly ten test types; their stored order fills the ten test slots.
CREATE TABLE tqvep_tstwts (
  fqv_ep_test   TEXT COLLATE NOCASE,
  fqv_ep_tstwt  REAL,
  seq INTEGER PRIMARY KEY
);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Tools', 0.8);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Unit Testing', 0.2);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Integration Testing', 0.2);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('System Testing', 0.3);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Acceptance Testing', 0.2);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Load Testing', 0.1);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Performance Testing', 0.15);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Stress Testing', 0.1);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('End-to-End Testing', 0.15);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Functional Testing', 0.25);
INSERT INTO tqvep_tstwts (fqv_ep_test, fqv_ep_tstwt) VALUES ('Negative Testing', 0.1);

CREATE TABLE tqvep_aptypes (
  fqv_ep_aptype  TEXT COLLATE NOCASE,
  fqv_ep_apwt    REAL,
  seq INTEGER PRIMARY KEY
);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Stand-alone Desktop', 1);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Client Server', 1.1);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Web Application', 1.2);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Mobile Application', 1.25);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Data Warehouse', 1.3);
INSERT INTO tqvep_aptypes (fqv_ep_aptype, fqv_ep_apwt) VALUES ('Embedded / Real-time', 1.5);

CREATE TABLE tqvep_langs (
  fqv_ep_lang    TEXT COLLATE NOCASE,
  fqv_ep_langwt  REAL,
  seq INTEGER PRIMARY KEY
);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('Java', 1);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('C#', 1);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('C', 1.2);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('C++', 1.15);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('Python', 0.9);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('JavaScript', 0.95);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('Visual Basic', 0.9);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('COBOL', 1.3);
INSERT INTO tqvep_langs (fqv_ep_lang, fqv_ep_langwt) VALUES ('SQL / PL-SQL', 1.05);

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
  fqv_ep_effort       REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_tstpts_project ON tqvep_tstpts (fqv_ep_project_id);

-- Cost estimation -----------------------------------------------------------------------------

-- The catalogue of other cost items. The description must stay the second column.
CREATE TABLE tqvep_cost_items (
  fqv_ep_cst_itm_no    INTEGER PRIMARY KEY AUTOINCREMENT,
  fqv_ep_cst_itm_desc  TEXT COLLATE NOCASE,
  fqv_ep_cst_itm_utrt  REAL
);
CREATE INDEX tqvep_cost_items_desc ON tqvep_cost_items (fqv_ep_cst_itm_desc);

-- The costing of a project as last printed; one row per project.
CREATE TABLE Report_costing (
  fqv_ep_project_id  TEXT COLLATE NOCASE,
  fqv_ep_cost1 TEXT COLLATE NOCASE, fqv_ep_cost2 TEXT COLLATE NOCASE,
  fqv_ep_cost3 TEXT COLLATE NOCASE, fqv_ep_cost4 TEXT COLLATE NOCASE,
  fqv_ep_cost5 TEXT COLLATE NOCASE, fqv_ep_cost6 TEXT COLLATE NOCASE,
  fqv_ep_cost7 TEXT COLLATE NOCASE, fqv_ep_cost8 TEXT COLLATE NOCASE,
  fqv_ep_cost9 TEXT COLLATE NOCASE, fqv_ep_cost10 TEXT COLLATE NOCASE,
  fqv_ep_utrt1 REAL, fqv_ep_utrt2 REAL, fqv_ep_utrt3 REAL, fqv_ep_utrt4 REAL, fqv_ep_utrt5 REAL,
  fqv_ep_utrt6 REAL, fqv_ep_utrt7 REAL, fqv_ep_utrt8 REAL, fqv_ep_utrt9 REAL, fqv_ep_utrt10 REAL,
  fqv_ep_qt1 REAL, fqv_ep_qt2 REAL, fqv_ep_qt3 REAL, fqv_ep_qt4 REAL, fqv_ep_qt5 REAL,
  fqv_ep_qt6 REAL, fqv_ep_qt7 REAL, fqv_ep_qt8 REAL, fqv_ep_qt9 REAL, fqv_ep_qt10 REAL,
  fqv_ep_amt1 REAL, fqv_ep_amt2 REAL, fqv_ep_amt3 REAL, fqv_ep_amt4 REAL, fqv_ep_amt5 REAL,
  fqv_ep_amt6 REAL, fqv_ep_amt7 REAL, fqv_ep_amt8 REAL, fqv_ep_amt9 REAL, fqv_ep_amt10 REAL,
  fqv_ep_pd_cost   REAL,
  fqv_ep_estime    REAL,
  fqv_ep_eff_cost  REAL,
  fqv_ep_tot_cost  REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_costing_project ON Report_costing (fqv_ep_project_id);

-- Scheduling ----------------------------------------------------------------------------------

-- Days on which no project work is scheduled (ISO dates).
CREATE TABLE tqvep_holidays (
  fqv_ep_holiday  TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_holidays_day ON tqvep_holidays (fqv_ep_holiday);

-- The high-level plan of a project: the efforts of the eight phases in PD and the resources.
CREATE TABLE schedule (
  fqv_ep_project_id  TEXT COLLATE NOCASE,
  fqv_ep_kickoff     REAL,
  fqv_ep_reqs        REAL,
  fqv_ep_design      REAL,
  fqv_ep_const       REAL,
  fqv_ep_test        REAL,
  fqv_ep_docs        REAL,
  fqv_ep_trg         REAL,
  fqv_ep_close       REAL,
  fqv_ep_anals       INTEGER,
  fqv_ep_pgmrs       INTEGER,
  fqv_ep_prj_stdt    TEXT COLLATE NOCASE,
  fqv_ep_eff_pd      REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX schedule_project ON schedule (fqv_ep_project_id);

-- The 54 activities of the detailed schedule, in this order: the kick-off, 27 analyst
-- activities one after another, 22 programmer activities one after another, 3 analyst
-- activities side by side and the close-out. Each lasts the given percentage of the
-- requirements phase; the first and the last take their phases' durations instead.
CREATE TABLE tqvep_sched_master (
  fqv_ep_task        TEXT COLLATE NOCASE,
  fqv_ep_percentage  REAL,
  seq INTEGER PRIMARY KEY
);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Project Kick Off Meeting', 0);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Study the Existing System', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Identify Stakeholders and Users', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Conduct User Interviews', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Document Business Processes', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Gather Functional Requirements', 9);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Gather Non-Functional Requirements', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Write Use Cases', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Requirements Specification', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Review Requirements Specification', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Obtain Requirements Sign-off', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Requirements Traceability Matrix', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Define Test Strategy', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Test Plan', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Identify Test Environment Needs', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Design System Architecture', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Design Database', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Design User Interfaces', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Design Interfaces to Other Systems', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Design Document', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Review Design Document', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Obtain Design Sign-off', 1);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Identify Test Scenarios', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Design Test Cases', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Review Test Cases', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Test Data', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Set Up Test Environment', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Acceptance Criteria', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Set Up Development Environment', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Agree Coding Standards', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code Database Objects', 8);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code Business Logic', 15);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code User Interfaces', 12);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code Interfaces to Other Systems', 8);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code Reports', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Plan Unit Tests', 3);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Unit Testing', 10);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Code Review', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Fix Unit Test Defects', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Build for Integration', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Integration Testing', 10);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Fix Integration Test Defects', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('System Testing', 12);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Performance Testing', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Security Testing', 4);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Regression Testing', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Fix System Test Defects', 6);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare Release Notes', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Build the Final Release', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Install in the Acceptance Environment', 2);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('User Acceptance Testing', 10);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Prepare User Manuals', 8);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Conduct User Training', 5);
INSERT INTO tqvep_sched_master (fqv_ep_task, fqv_ep_percentage) VALUES ('Project Close Out Review', 0);

-- Technique tables and the Mk II summary --------------------------------------------------------

-- Object points: the objects of an estimate, and the result rows that come with the database.
CREATE TABLE Tqvep_Obj (
  fqv_ep_Prj_id      TEXT COLLATE NOCASE,
  fqv_ep_obj_module  TEXT COLLATE NOCASE,
  fqv_ep_obj_Name    TEXT COLLATE NOCASE,
  fqv_ep_obj_type    TEXT COLLATE NOCASE,
  fqv_ep_complexity  TEXT COLLATE NOCASE,
  fqv_ep_reuse       REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Tqvep_Obj_project ON Tqvep_Obj (fqv_ep_Prj_id);

CREATE TABLE Report_ObjectPoints (
  projectid          TEXT COLLATE NOCASE,
  TotalObjectPoints  REAL,
  ReusePercent       REAL,
  NewObjectPoints    REAL,
  Productivity       REAL,
  EffortPerMonth     REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_ObjectPoints_project ON Report_ObjectPoints (projectid);

-- Task-based estimation: three-point estimates per task.
CREATE TABLE Tqvep_task_values (
  fqv_ep_project_id   TEXT COLLATE NOCASE,
  fqv_ep_task_module  TEXT COLLATE NOCASE,
  fqv_ep_task_name    TEXT COLLATE NOCASE,
  fqv_ep_phase_name   TEXT COLLATE NOCASE,
  fqv_ep_optimistic   REAL /*typed*/,
  fqv_ep_mostlikely   REAL /*typed*/,
  fqv_ep_pessimistic  REAL /*typed*/,
  fqv_ep_average      REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Tqvep_task_values_project ON Tqvep_task_values (fqv_ep_project_id);

-- Use case points: use cases, technical and environmental factors, result.
CREATE TABLE tqvep_usecase_list (
  fqv_ep_project_id      TEXT COLLATE NOCASE,
  fqv_ep_use_module      TEXT COLLATE NOCASE,
  fqv_ep_Usecase_Desc    TEXT COLLATE NOCASE,
  fqv_ep_Usecase_Type    TEXT COLLATE NOCASE,
  fqv_ep_complexity      TEXT COLLATE NOCASE,
  fqv_ep_actors_simple   REAL,
  fqv_ep_actors_average  REAL,
  fqv_ep_actors_complex  REAL,
  fqv_ep_productivity    REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_usecase_list_project ON tqvep_usecase_list (fqv_ep_project_id);

CREATE TABLE tqvep_tf (
  fqv_ep_project_id     TEXT COLLATE NOCASE,
  fqv_ep_distri_sys     REAL,
  fqv_ep_resp_adj       REAL,
  fqv_ep_eue            REAL,
  fqv_ep_compl_proc     REAL,
  fqv_ep_reuse_code     REAL,
  fqv_ep_easy_install   REAL,
  fqv_ep_easy_use       REAL,
  fqv_ep_portable       REAL,
  fqv_ep_easy_change    REAL,
  fqv_ep_concurrent     REAL,
  fqv_ep_secuirity      REAL,
  fqv_ep_third_parties  REAL,
  fqv_ep_spl_training   REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_tf_project ON tqvep_tf (fqv_ep_project_id);

CREATE TABLE tqvep_ef (
  fqv_ep_project_id  TEXT COLLATE NOCASE,
  fqv_ep_rup         REAL,
  fqv_ep_app_exp     REAL,
  fqv_ep_ooe         REAL,
  fqv_ep_lac         REAL,
  fqv_ep_motivation  REAL,
  fqv_ep_stable_req  REAL,
  fqv_ep_ptw         REAL,
  fqv_ep_dpl         REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_ef_project ON tqvep_ef (fqv_ep_project_id);

-- Copied by position: Project_Id first, then the fourteen result figures.
CREATE TABLE Report_UseCase (
  Project_Id        TEXT COLLATE NOCASE,
  Simple_Actors     REAL,
  Average_Actors    REAL,
  Complex_Actors    REAL,
  UAW               REAL,
  Simple_UseCases   REAL,
  Average_UseCases  REAL,
  Complex_UseCases  REAL,
  UUCW              REAL,
  UUCP              REAL,
  TCF               REAL,
  ECF               REAL,
  AUCP              REAL,
  Productivity      REAL,
  Effort_Req        REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_UseCase_project ON Report_UseCase (Project_Id);

-- Function points: components, value adjustment factors, result.
CREATE TABLE tqvep_component (
  fqv_ep_projectid        TEXT COLLATE NOCASE,
  fqv_ep_comp_module      TEXT COLLATE NOCASE,
  fqv_ep_comp_desc        TEXT COLLATE NOCASE,
  fqv_ep_comp_type        TEXT COLLATE NOCASE,
  fqv_ep_comp_complexity  TEXT COLLATE NOCASE,
  fqv_ep_recno            INTEGER,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_component_project ON tqvep_component (fqv_ep_projectid);

CREATE TABLE tqvep_VAF (
  fqv_ep_projectid         TEXT COLLATE NOCASE,
  fqv_ep_data_comm         REAL,
  fqv_ep_distri_data_proc  REAL,
  fqv_ep_performance       REAL,
  fqv_ep_trans_rate        REAL,
  fqv_ep_config            REAL,
  fqv_ep_old               REAL,
  fqv_ep_eue               REAL,
  fqv_ep_ou                REAL,
  fqv_ep_complex_proc      REAL,
  fqv_ep_reuse             REAL,
  fqv_ep_inst_ease         REAL,
  fqv_ep_ops_ease          REAL,
  fqv_ep_multi_sites       REAL,
  fqv_ep_facil_chng        REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_VAF_project ON tqvep_VAF (fqv_ep_projectid);

-- Copied by position: projectid (0) and ProjectName (1) are not taken over, 2 to 26 are.
CREATE TABLE Report_FP (
  projectid    TEXT COLLATE NOCASE,
  ProjectName  TEXT COLLATE NOCASE,
  EI_Low       REAL,
  EI_Avg       REAL,
  EI_High      REAL,
  EO_Low       REAL,
  EO_Avg       REAL,
  EO_High      REAL,
  EQ_Low       REAL,
  EQ_Avg       REAL,
  EQ_High      REAL,
  ILF_Low      REAL,
  ILF_Avg      REAL,
  ILF_High     REAL,
  EIF_Low      REAL,
  EIF_Avg      REAL,
  EIF_High     REAL,
  T_EI         REAL,
  T_EO         REAL,
  T_EQ         REAL,
  T_ILF        REAL,
  T_EIF        REAL,
  T_UnAdjFP    REAL,
  VAF          REAL,
  T_AdjFP      REAL,
  Productivity REAL,
  PerDays      REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_FP_project ON Report_FP (projectid);

-- Lines of code.
CREATE TABLE Tqvep_loc (
  Projid           TEXT COLLATE NOCASE,
  fqv_ep_mod_name  TEXT COLLATE NOCASE,
  fqv_ep_cmp_name  TEXT COLLATE NOCASE,
  fqv_ep_cmp_type  TEXT COLLATE NOCASE,
  fqv_min_loc      REAL,
  fqv_ep_lk_loc    REAL,
  fqv_ep_max_loc   REAL,
  fqv_ep_exp_loc   REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Tqvep_loc_project ON Tqvep_loc (Projid);

-- Intermediate COCOMO I: size, mode, the fifteen cost drivers and the effort.
CREATE TABLE Tqvep_cocomo1 (
  fqv_ep_prjno     TEXT COLLATE NOCASE,
  fqv_ep_loc       REAL,
  fqv_ep_prj_type  TEXT COLLATE NOCASE,
  fqv_ep_rsr       REAL,
  fqv_ep_ds        REAL,
  fqv_ep_pc        REAL,
  fqv_ep_etc       REAL,
  fqv_ep_msc       REAL,
  fqv_ep_vmv       REAL,
  fqv_ep_ctt       REAL,
  fqv_ep_ac        REAL,
  fqv_ep_ae        REAL,
  fqv_ep_prc       REAL,
  fqv_ep_vmc       REAL,
  fqv_ep_le        REAL,
  fqv_ep_mpp       REAL,
  fqv_ep_st        REAL,
  fqv_ep_dc        REAL,
  fqv_ep_effort    REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Tqvep_cocomo1_project ON Tqvep_cocomo1 (fqv_ep_prjno);

-- FPA Mk II: one row per logical transaction. Copied by position: fqv_ep_proj_id (0) and
-- fqv_ep_slno (1) are not taken over, 2 to 31 are.
CREATE TABLE tqvep_fpamk2 (
  fqv_ep_proj_id      TEXT COLLATE NOCASE,
  fqv_ep_slno         INTEGER,
  fqv_ep_module       TEXT COLLATE NOCASE,
  fqv_ep_trans_name   TEXT COLLATE NOCASE,
  fqv_ep_trans_desc   TEXT COLLATE NOCASE,
  fqv_ep_trans_type   TEXT COLLATE NOCASE,
  fqv_ep_trigger      TEXT COLLATE NOCASE,
  fqv_ep_etr1         TEXT COLLATE NOCASE,
  fqv_ep_etr2         TEXT COLLATE NOCASE,
  fqv_ep_etr3         TEXT COLLATE NOCASE,
  fqv_ep_etr4         TEXT COLLATE NOCASE,
  fqv_ep_etr5         TEXT COLLATE NOCASE,
  fqv_ep_etr6         TEXT COLLATE NOCASE,
  fqv_ep_etr7         TEXT COLLATE NOCASE,
  fqv_ep_etr8         TEXT COLLATE NOCASE,
  fqv_ep_etr9         TEXT COLLATE NOCASE,
  fqv_ep_etr10        TEXT COLLATE NOCASE,
  fqv_ep_idets        REAL,
  fqv_ep_odets        REAL,
  fqv_ep_input_desc   TEXT COLLATE NOCASE,
  fqv_ep_output_desc  TEXT COLLATE NOCASE,
  fqv_ep_create       INTEGER,
  fqv_ep_read         INTEGER,
  fqv_ep_update       INTEGER,
  fqv_ep_delete       INTEGER,
  fqv_ep_ne           REAL,
  fqv_ep_size         REAL,
  fqv_ep_author       TEXT COLLATE NOCASE,
  fqv_ep_created_on   TEXT COLLATE NOCASE,
  fqv_ep_version      TEXT COLLATE NOCASE,
  fqv_ep_status       TEXT COLLATE NOCASE,
  fqv_ep_remarks      TEXT COLLATE NOCASE,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_fpamk2_project ON tqvep_fpamk2 (fqv_ep_proj_id);

-- Copied by position: fqv_ep_projectid first, then the twenty characteristics.
CREATE TABLE tqvep_tcaf (
  fqv_ep_projectid         TEXT COLLATE NOCASE,
  fqv_ep_data_comm         REAL,
  fqv_ep_distri_data_proc  REAL,
  fqv_ep_performance       REAL,
  fqv_ep_trans_rate        REAL,
  fqv_ep_config            REAL,
  fqv_ep_old               REAL,
  fqv_ep_eue               REAL,
  fqv_ep_ou                REAL,
  fqv_ep_complex_proc      REAL,
  fqv_ep_reuse             REAL,
  fqv_ep_inst_ease         REAL,
  fqv_ep_ops_ease          REAL,
  fqv_ep_multi_sites       REAL,
  fqv_ep_facil_chng        REAL,
  fqv_ep_security          REAL,
  fqv_ep_docs              REAL,
  fqv_ep_third             REAL,
  fqv_ep_usr_defs          REAL,
  fqv_ep_other_apps        REAL,
  fqv_ep_trg_needs         REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX tqvep_tcaf_project ON tqvep_tcaf (fqv_ep_projectid);

-- The Mk II summary of the last FPA Mk II project summarised (and of copied projects).
CREATE TABLE Report_fpa2 (
  fqv_ep_projid  TEXT COLLATE NOCASE,
  fqv_ep_etrs    INTEGER,
  fqv_ep_idets   INTEGER,
  fqv_ep_odets   INTEGER,
  fqv_ep_prod    REAL,
  fqv_ep_tcaf    REAL,
  fqv_ep_fpi     REAL,
  fqv_ep_pd      REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX Report_fpa2_project ON Report_fpa2 (fqv_ep_projid);

-- SSU sizes, matched by project name; rows come with the database.
CREATE TABLE ssu_summary (
  ssu_prjname  TEXT COLLATE NOCASE,
  ssu_size     REAL,
  seq INTEGER PRIMARY KEY
);
CREATE INDEX ssu_summary_name ON ssu_summary (ssu_prjname);

-- Effort comparison of the metrics reports; a copy adds a row holding the target's id.
CREATE TABLE tqvet_rp_effcmp (
  fqvet_prjid       TEXT COLLATE NOCASE,
  fqvet_est_effort  REAL,
  fqvet_act_effort  REAL,
  seq INTEGER PRIMARY KEY
);
