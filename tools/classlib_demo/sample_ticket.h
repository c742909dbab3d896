/*
 * Builds one fixed ticket in memory, reading no database or file, so repeated calls give equal
 * content. A flat record becomes the main PrintData, and three named side maps are added to it
 * before it is returned by value.
 */
#pragma once
// A filled plant-1 ticket buffer, as the issue writes record 1 of song_prt.

#include <QDate>
#include <QVariantMap>

#include "app/print/page_plan.h"

inline PrintData sampleTicket() {
  // Codes with leading zeros, such as "0002", are strings so the zeros survive. Blank columns stay
  // present as empty strings, so a lookup by key still finds them.
  QVariantMap r{{"code", 3},          {"scode", "100001"},      {"saho", "대한건설(주)"},
                {"hcode", "0002"},    {"hyun", "세종시 반곡동 4-1생활권 아파트"},
                {"bcode", "0012"},    {"bhap", "25-240-15"},  {"date", QDate(2026, 12, 21)},
                {"time", "1005"},     {"cono", 41},             {"lube", 6.0},
                {"cno", "0123"},      {"name", "김철수"},       {"carnum", "충남12가"},
                {"nuge1", 7},         {"nuge2", 42.0},          {"moltal", ""},
                {"m_bcode", ""},      {"m_bhap", ""},           {"mollube", 0},
                {"bno", "1"},         {"honhwa", "AE감수제"},   {"simen", "보통포틀랜드"},
                {"fly", "플라이애시"}, {"slag", "고로슬래그"},   {"gol", "쇄석 25mm"},
                {"prt", 0},           {"f_carno", "0101"},      {"s_ger", ""},
                {"s_hyun", ""},       {"s_tel", ""},            {"h_tel", "044-123-4567"},
                {"hon", 0},           {"j_cno1", "0099"},       {"j_name1", "이영호"},
                {"j_cno2", "0101"},   {"j_name2", "박민수"},    {"j_cno3", "0117"},
                {"j_name3", "최준호"}, {"remk", "펌프카 타설"},  {"air1", 4.5},
                {"air2", 1.5},        {"yum", 0.3},             {"KS구분", "KS"}};
  PrintData d = PrintData::ofRecord(r);
  d.side["hoching"] = QVariantMap{{"출하자", "홍길동"}};
  // The figures agree with each other: 175 / 320 * 100 = 54.69, entered as 54.7. Change wc
  // together with water or cement.
  d.side["mde"] = QVariantMap{{"cement", 320}, {"water", 175}, {"sand", 812}, {"gol1", 948}, {"adm", 3.2}, {"wc", 54.7}};
  d.side["station"] = QVariantMap{{"nname_tel", "한빛레미콘(주) 세종공장  TEL 044-000-1234"}};
  return d;
}
