#pragma once
// The shared state of a running station. The start program creates one Globals,
// gives it the start values of its variant and hands it to every part; members
// carry the system's own variable names. Only the start program replaces it.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <vector>

enum class Variant { Dispatch, Office };

struct Globals {
  Variant variant = Variant::Dispatch;

  // --- company keys and plant address ---------------------------------------
  QString V_법인코드 = QStringLiteral("095");
  QString V_공장코드 = QStringLiteral("001");
  QString V_공장주소 = QStringLiteral("  ");

  // --- data source ------------------------------------------------------------
  int qrn_work = 1;        // 1 own server databases, 0 legacy database
  QDate 최초사용일자;       // cut-over date
  QString 조회용 = QStringLiteral("N");  // "Y": this station may only view

  // --- working dates ----------------------------------------------------------
  QString yydate;          // "YYYY.MM.DD"
  QDate ddate;
  QDate start_date1, end_date1;
  QDate s_date, e_date;    // first and last day of the current month
  QString lcymd;           // office: today as yymmdd

  // --- customer and receivable classes ---------------------------------------
  QString MG_법인 = QStringLiteral("1");
  QString MG_관수 = QStringLiteral("2");
  QString MG_개인 = QStringLiteral("3");
  QString MG_수의 = QStringLiteral("4");
  // Private sector as one class variable. The office's private-sector filter is
  // formed from it: "1" together with the individual class "3", the complement
  // of the office's public classes "2" and "4".
  QString MG_민수 = QStringLiteral("1");
  QString MG_일반 = QStringLiteral("1");
  QString MG_장기 = QStringLiteral("2");
  QString MG_악성 = QStringLiteral("3");
  QString MG_대손 = QStringLiteral("4");
  QString MG_채권 = QStringLiteral("5");

  // Sector filters on a ticket's customer code `scode`. The dispatch variant
  // strips blanks before taking the class character; the office variant looks
  // at the code as stored and counts the negotiated-contract class as public.
  bool 민수_SONGCHK(const QString& scode) const;
  bool 관수_SONGCHK(const QString& scode) const;

  // --- mix sets -----------------------------------------------------------------
  std::vector<QString> amsx;  // 20 entries on dispatch, 10 on office
  QString mmsx = QStringLiteral("1");

  // --- plant queues and link ----------------------------------------------------
  int ip_pos = 1, ip_pos2 = 1;
  std::array<bool, 14> sj1_prt{};  // entries 1..13 used, as the legacy arrays
  std::array<bool, 14> sj2_prt{};
  std::array<std::array<QString, 9>, 4> bpdata1{}, bpdata2{};  // [1..3][1..8]
  std::array<QString, 4> jun1_car{}, jun2_car{}, jun1_name{}, jun2_name{};
  bool pbsangsan = false, pbsangsan2 = false;
  QString in_data2 = QStringLiteral(" ");
  int v_ccode = 1;
  int 입력수정 = 0;
  int BP1_ON = 0, BP2_ON = 0;
  int BP1_SELE = 1, BP2_SELE = 0;
  QString panno = QStringLiteral("1");
  int batch_count1 = 0, batch_count2 = 0;
  double bp_cnt = 0, bp_cnt2 = 0;  // m³ per batch of plant 1 and 2 (hoching), with decimals

  // --- busy and mode flags ------------------------------------------------------
  int work = 0;
  // Windows open over a console that pause its schedule poll, but not the
  // plant link (ScopedPollHold); the poll skips while it is above 0.
  int poll_hold = 0;
  bool isediting = false;
  int 귀착작업 = 0;
  int binsong = 0;
  int code_chk = 1;
  int 송장인쇄 = 1;
  int 회차발행 = 0, 재발행 = 0, 삭제복구 = 0, 임의발행 = 0, 수정발행 = 0, 송장입력수정 = 0;
  int prt_chk = 1;  // office: current report kind
  int P_작업 = 0;
  int HEAD = 0;
  int moltal1 = 0;

  // --- grid rows ------------------------------------------------------------------
  int now_recno = 1, now_recno2 = 1, no_recno = 1, no_recno3 = 1, now_recno4 = 1;
  int NOW_RECNO_거 = 1;
  int grid3_rec = 1, now_recno1 = 1, now_recno_1 = 1, now_recno_2 = 1;

  // --- look-ups and polling -------------------------------------------------------
  QString look_code;
  double oye_tlastmodified = 0, oso_tlastmodified = 0, oho_tlastmodified = 0;
  int 관수주문서 = 0, 민수주문서 = 0;

  // --- working codes set by the consoles ------------------------------------------
  int ccode = 0;
  int ccono = 0;
  QString ccno;
  QString v_mg;
  QString order_key, order_key1;
  QString FINAME;
  QString S_CODE, L_CODE;
  QString ExcelFileName;  // the last spreadsheet export, relative to the working folder
  int iSelectedPlanCode = 0;
  int w_cono = 0;

  // --- day file names -------------------------------------------------------------
  QString lcyjfname, lcsjfname, lcsefname, lcwcfname, lcdsfname;
  QString path_madbf, path_yedbf, path_sodbf, path_mdbf, path_data, path_van, lcsufname;

  // --- settings file (config.chu / config.zel) ------------------------------------
  QString com1_use, com2_use;
  int lpt = 0;
  QString drv, bpan;
  QString com1_port, com1_speed, com1_chk, com1_data, com1_stop;
  QString com2_port, com2_speed, com2_chk, com2_data, com2_stop;
  QString ram_d;
  int company = 0;
  QString ch_zelk;
  QString as_re;
  QString sha_d = QStringLiteral("G:");
  int t_majin = 0;
  QString def_dir;
  QString config_hok;   // office: position 1
  int config_com = 0;   // office: position 2 as a number
  QString id_chk;       // office: share user name
  // The share password of positions 76-85 is never held; the reader only notes
  // that the file still carries one (it belongs in the protected settings).
  bool pw_chk_in_settings_file = false;

  // --- station table etc ----------------------------------------------------------
  QString nname_tel, eedit1, yyejung, ddong;
  QString ffdrv_name, ssdrv_name, ff_dir, ss_dir;
  QString ccom_name, ssha_name, prt_use;

  // --- misc -------------------------------------------------------------------------
  bool testMode = false;  // "test.txt" was present at start

  // --- process control (plant process-control form and its print runs) ------------
  QString HOGI = QStringLiteral("1");     // plant number of process control
  QString MMSX_org = QStringLiteral("1");  // series to restore when a sub-form closes
  QString combo1;                          // series the first page shows
  int HHON = 1;                            // moisture correction: 1 surface-dry, 2 wet mass
  QString PSHA_D = QStringLiteral("I:"), PDef_dir;
  QString PCOM_NAME, PSHA_NAME, Qqc_dir, Def_drv, Sec_drv;
  int mmdes_chk = 0;
  QString REDAY;                           // day report of the last print run
  QString i_msx;                           // series of the first band row at the last day-file build
  QString old_colm;                        // the marked heading of a list ("Column1")
  int RECPOS = 0;                          // record number of a grid's current row

  static Globals forDispatch(const QDate& today);
  static Globals forOffice(const QDate& today);

  // Working dates of the start sequence (step 7 of the dispatch start).
  void setWorkingDates(const QDate& today);

  bool viewOnly() const { return 조회용 == QLatin1String("Y"); }

  // --- frame: what the class library, the master grids and the date boxes share
  QString START_DATE;                        // production date as "YYYY.MM.DD"
  int ger_recno = 0, b_recno = 0, hyu_recno = 0;  // highlighted rows of the customer/site and mix lists
  int a_pri = 0;                             // 1 print everything, 0 a page range
  int s_page = 0, e_page = 0;                // first and last page of that range
  QString start_d11code, end_d11code;        // customer-code range of a list
  QString s_11CODE, s_16CODE;                // customer and site codes last left in an entry container
  int 수정 = 0;                              // entry form: 0 while a new record is entered
  // --- dispatch console: day load and ticket list ------------------------------------
  double tot_ye = 0, tot_ch = 0, tot_jan = 0;  // planned, shipped and remaining m3 of the day load
  int DEL_CHK = 1;    // 1: the ticket list hides tickets with status 1
  int v_ye_chk = 0;   // 1: the schedule grid shows only schedules in progress
  int so_pos = 1;     // record number of the ticket list's current row
  // --- shipment reports: period totals and approval boxes ----------------------------
  // The working date as a date when a report form opened.
  QDate start_date, end_date;
  // Counted volume of the report period (D_) and of its month so far (M_), split by
  // the customer's sector class; the report layouts print them.
  double D_관수량 = 0, D_민수량 = 0, D_총계1 = 0;
  double M_관수량 = 0, M_민수량 = 0, M_총계1 = 0;
  // Approval boxes of the report about to print: the count and the titles
  // `결재nk` (n boxes, position k), held as 결재[n][k] for n, k from 1 to 7.
  int 결재칸수 = 0;
  std::array<std::array<QString, 8>, 8> 결재{};
  // --- mix and material masters: the mix picker's context and hand-back ---------------
  int moltal_ip = 0;  // 1 while a mortar mix is chosen for a plant line
  int input_chk = 0;  // the mix picker: 1 when the proposed series code is free, 0 when taken
  QString RETVAL;     // what the last modal picker returned (the mix picker: "code name", or "")
  // The schedule entry panel `yej_input1` of the form that opens the mix picker
  // in context 5 (HEAD 5) on a dispatch station: it takes the pick as TEXT24
  // (code) and TEXT25 (name). The opener sets it before opening "bhap"; the
  // picker takes it over when it opens, so it serves that one opening only.
  std::function<void(const QString& TEXT24, const QString& TEXT25)> yej_input1;
  // --- truck masters: the older truck form ------------------------------------------
  int CAR_RECNO = 1;   // its highlighted row (1-based); the opener may set it before opening
  QString CAR_retval;  // what it handed back when it last closed: number (4), blank, driver; "" without a pick
  // --- office console: allotment check of a public customer's schedule --------------
  // Ordered volume of the order sheets, volume sold before the work date and what
  // remains, as the last order-sheet list or recount left them; 0 until then.
  double V_배정 = 0, V_생산 = 0, V_잔량 = 0;
  // --- production entry: the imported order the order picker hands on ---------------
  QString ii_scode;             // its customer code
  QString ii_date;              // its delivery date, as the order carries it
  int ii_seq = 0;               // its sequence of that date
  QString ttasul_cd, ttasul_nm;  // its pouring location: code and name
  int bInSong = 0;              // 1: a truck's ticket view opened from the older entry panel
  // --- past-day viewer and production-slot panel ----------------------------------
  bool _lastkey_chk = false;  // an arrow key was pressed in the slot panel's target list; cleared at console start
  // --- general report viewer: the figures its layouts print -------------------------
  double LUBE_TOTAL = 0, GA_TOTAL = 0, PO_TOTAL = 0;  // the period's counted, public and private volume
  double TMG1 = 0, TMG2 = 0;                          // the start month's private and public volume
  int 총회전수 = 0;                                   // the per-truck kind: loaded tickets of the end date
  int CNT1_TOTAL = 0;                                 // the schedule kind: counted tickets of the period
  QString D_요일, D_요일1;                            // weekday letters of the period's first and last day
  // --- truck standby: highlighted rows of its lists ----------------------------------
  int NO1_RECNO = 0;  // the management form's truck and card lists, the standby queue (1-based)
  int WA_RECNO = 0;   // the credited-trips list
};
