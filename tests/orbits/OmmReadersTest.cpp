// Orbit Mean-Elements Messages: the four encodings read to the very records the two-line reader makes of the same
// sets, their detection, records passed over with a message, and the samples python3-sgp4 ships.
#include <gtest/gtest.h>

#include <cmath>

#include "orbits/ElementFields.h"
#include "orbits/ElementReaders.h"
#include "orbits/OmmReaders.h"
#include "support/TestPaths.h"
#include "text/Cp1251.h"
#include "time/Calendar.h"
#include "orbits/OrbitTestSets.h"

namespace zen {
namespace {

using test::TempDir;

// One set as both a two-line set and the keyword values of its OMM.
struct SetTexts {
  std::string name, line1, line2;
  std::vector<std::pair<std::string, std::string>> omm;
};

// Real sets: ISS and HST of January 2018, Vanguard 1 of October 2020 (the set of python3-sgp4's samples), and a
// geostationary one with an Alpha-5 number (its elements those of a real set).
std::vector<SetTexts> Sets() {
  return {
      {"ISS (ZARYA)",
       test::kIssLine1,
       test::kIssLine2,
       {{"OBJECT_NAME", "ISS (ZARYA)"}, {"OBJECT_ID", "1998-067A"}, {"EPOCH", "2018-01-20T21:33:14.841216"},
        {"MEAN_MOTION", "15.54190080"}, {"ECCENTRICITY", ".0003646"}, {"INCLINATION", "51.6424"},
        {"RA_OF_ASC_NODE", "32.9776"}, {"ARG_OF_PERICENTER", "28.7227"}, {"MEAN_ANOMALY", "39.5332"},
        {"EPHEMERIS_TYPE", "0"}, {"CLASSIFICATION_TYPE", "U"}, {"NORAD_CAT_ID", "25544"},
        {"ELEMENT_SET_NO", "999"}, {"REV_AT_EPOCH", "9561"}, {"BSTAR", ".3855E-4"},
        {"MEAN_MOTION_DOT", ".00002078"}, {"MEAN_MOTION_DDOT", "0"}}},
      {"HST",
       "1 20580U 90037B   18020.43993022  .00000491  00000-0  19169-4 0  9991",
       "2 20580  28.4708  11.7463 0002625 356.7372 136.7243 15.08965836323135",
       {{"OBJECT_NAME", "HST"}, {"OBJECT_ID", "1990-037B"}, {"EPOCH", "2018-01-20T10:33:29.971008"},
        {"MEAN_MOTION", "15.08965836"}, {"ECCENTRICITY", "0.0002625"}, {"INCLINATION", "28.4708"},
        {"RA_OF_ASC_NODE", "11.7463"}, {"ARG_OF_PERICENTER", "356.7372"}, {"MEAN_ANOMALY", "136.7243"},
        {"NORAD_CAT_ID", "20580"}, {"BSTAR", "1.9169E-5"}, {"MEAN_MOTION_DOT", "4.91E-6"},
        {"MEAN_MOTION_DDOT", "0"}}},
      {"VANGUARD 1",
       "1 00005U 58002B   20287.20333880 -.00000016  00000-0 -22483-4 0  9998",
       "2 00005  34.2443 225.5254 1845686 162.2516 205.2356 10.84869164218149",
       {{"OBJECT_NAME", "VANGUARD 1"}, {"OBJECT_ID", "1958-002B"}, {"EPOCH", "2020-287T04:52:48.472320Z"},
        {"MEAN_MOTION", "10.84869164"}, {"ECCENTRICITY", ".1845686"}, {"INCLINATION", "34.2443"},
        {"RA_OF_ASC_NODE", "225.5254"}, {"ARG_OF_PERICENTER", "162.2516"}, {"MEAN_ANOMALY", "205.2356"},
        {"NORAD_CAT_ID", "5"}, {"BSTAR", "-.22483E-4"}, {"MEAN_MOTION_DOT", "-1.6E-7"},
        {"MEAN_MOTION_DDOT", "0"}}},
      {"ALPHA GEO",
       "1 B1234U 18079A   18020.50000000 -.00000142  00000-0  00000+0 0  9990",
       "2 B1234   0.0271 268.6318 0001398 252.4461 218.2126  1.00271022 11234",
       {{"OBJECT_NAME", "ALPHA GEO"}, {"OBJECT_ID", "2018-079A"}, {"EPOCH", "2018-01-20T12:00:00"},
        {"MEAN_MOTION", "1.00271022"}, {"ECCENTRICITY", ".0001398"}, {"INCLINATION", "0.0271"},
        {"RA_OF_ASC_NODE", "268.6318"}, {"ARG_OF_PERICENTER", "252.4461"}, {"MEAN_ANOMALY", "218.2126"},
        {"NORAD_CAT_ID", "111234"}, {"BSTAR", "0"}, {"MEAN_MOTION_DOT", "-.00000142"}, {"MEAN_MOTION_DDOT", "0"}}},
  };
}

std::string Kvn(const std::vector<SetTexts>& sets) {
  std::string text;
  for (const SetTexts& s : sets) {
    text += "CCSDS_OMM_VERS = 3.0\nCOMMENT  a comment = not a keyword\nCREATION_DATE = 2020-10-14T00:00:00\n"
            "ORIGINATOR = TEST\n\n";
    for (const auto& [key, value] : s.omm) {
      std::string unit;
      if (key == "MEAN_MOTION") unit = " [rev/day]";
      if (key == "INCLINATION") unit = " [deg]";
      text += key + " = " + value + unit + "\n";
    }
    text += "\n";
  }
  return text;
}

bool IsNumeric(const std::string& key) {
  return key != "OBJECT_NAME" && key != "OBJECT_ID" && key != "EPOCH" && key != "CLASSIFICATION_TYPE";
}

// As the catalogues write JSON: numbers as JSON numbers, texts as strings.
std::string Json(const std::vector<SetTexts>& sets) {
  std::string text = "[\n";
  for (std::size_t k = 0; k < sets.size(); ++k) {
    text += "  {";
    for (std::size_t f = 0; f < sets[k].omm.size(); ++f) {
      const auto& [key, value] = sets[k].omm[f];
      std::string number = value;
      if (StartsWith(number, ".")) number = "0" + number;
      if (StartsWith(number, "-.")) number = "-0" + number.substr(1);
      const bool asNumber = IsNumeric(key) && ReadRealField(number);
      text += (f ? ", " : "") + ("\"" + key + "\": ") + (asNumber ? number : "\"" + value + "\"");
    }
    text += k + 1 < sets.size() ? "},\n" : "}\n";
  }
  return text + "]\n";
}

std::string Xml(const std::vector<SetTexts>& sets) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm>\n";
  for (const SetTexts& s : sets) {
    text += "<omm id=\"CCSDS_OMM_VERS\" version=\"3.0\"><header><CREATION_DATE/></header><body><segment>"
            "<metadata><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME</REF_FRAME></metadata><data>";
    for (const auto& [key, value] : s.omm) text += "<" + key + ">" + value + "</" + key + ">\n";
    text += "</data></segment></body></omm>\n";
  }
  return text + "</ndm>\n";
}

std::string Csv(const std::vector<SetTexts>& sets) {
  std::string header, text;
  for (const auto& field : sets.front().omm) header += (header.empty() ? "" : ",") + field.first;
  for (const SetTexts& s : sets) {
    std::string row;
    for (const auto& [key, value] : s.omm)
      row += (row.empty() ? "" : ",") + (key == "OBJECT_NAME" ? "\"" + value + "\"" : value);
    text += row + "\r\n";
  }
  return header + "\r\n" + text;
}

// The sets with the keywords of the first for all (the CSV header), in the order of the first.
std::vector<SetTexts> SameKeywords(std::vector<SetTexts> sets) {
  for (SetTexts& s : sets) {
    std::vector<std::pair<std::string, std::string>> ordered;
    for (const auto& field : sets.front().omm) {
      std::string value;
      for (const auto& f : s.omm)
        if (f.first == field.first) value = f.second;
      if (field.first == "EPHEMERIS_TYPE") value = "0";
      ordered.emplace_back(field.first, value);
    }
    s.omm = ordered;
  }
  return sets;
}

std::unique_ptr<ElementListState> ReadDetected(const std::string& path, char* kind = nullptr) {
  auto state = std::make_unique<ElementListState>();
  const char detected = DetectElementFormat(path);
  if (kind) *kind = detected;
  ReadElementFile(*state, path, detected);
  return state;
}

void ExpectSameRecord(const TElementSet& a, const TElementSet& b, const std::string& what) {
  EXPECT_EQ(a.CatalogueNumber, b.CatalogueNumber) << what;
  EXPECT_EQ(a.DesignatorCode, b.DesignatorCode) << what;
  EXPECT_EQ(a.Name, b.Name) << what;
  EXPECT_EQ(a.Magnitude, b.Magnitude) << what;
  EXPECT_EQ(a.Epoch, b.Epoch) << what;
  EXPECT_EQ(a.ArgPerigee, b.ArgPerigee) << what;
  EXPECT_EQ(a.Node, b.Node) << what;
  EXPECT_EQ(a.Inclination, b.Inclination) << what;
  EXPECT_EQ(a.Eccentricity, b.Eccentricity) << what;
  EXPECT_EQ(a.MeanAnomaly, b.MeanAnomaly) << what;
  EXPECT_EQ(a.MeanMotion, b.MeanMotion) << what;
  EXPECT_EQ(a.MeanMotionRate, b.MeanMotionRate) << what;
}

TEST(OmmReaders, EveryEncodingGivesTheTwoLineReadersRecords) {
  TempDir dir;
  const std::vector<SetTexts> sets = Sets();
  std::string tle;
  for (const SetTexts& s : sets) tle += s.name + "\n" + s.line1 + "\n" + s.line2 + "\n";
  char tleKind = 0;
  const auto twoLine = ReadDetected(dir.Write("sets.tle", tle), &tleKind);
  ASSERT_EQ(tleKind, 'N');
  ASSERT_EQ(twoLine->ElementCount, static_cast<int>(sets.size()));
  EXPECT_EQ(ElementAt(*twoLine, 4).CatalogueNumber, 111234);  // B1234

  const struct {
    std::string file, text;
    char kind;
    const char* kindName;
  } encodings[] = {
      {"sets.kvn", Kvn(sets), kOmmKvnKind, "OMM-KVN"},
      {"sets.json", Json(sets), kOmmJsonKind, "OMM-JSON"},
      {"sets.xml", Xml(sets), kOmmXmlKind, "OMM-XML"},
      {"sets.csv", Csv(SameKeywords(sets)), kOmmCsvKind, "OMM-CSV"},
  };
  for (const auto& e : encodings) {
    char kind = 0;
    const auto omm = ReadDetected(dir.Write(e.file, e.text), &kind);
    EXPECT_EQ(kind, e.kind) << e.file;
    EXPECT_EQ(ElementFormatName(kind), e.kindName);
    EXPECT_EQ(omm->message, "") << e.file;
    ASSERT_EQ(omm->ElementCount, twoLine->ElementCount) << e.file;
    for (int k = 1; k <= omm->ElementCount; ++k) {
      ExpectSameRecord(ElementAt(*omm, k), ElementAt(*twoLine, k), e.file + " set " + std::to_string(k));
      EXPECT_TRUE(ElementAt(*omm, k).Sgp4Elements);
    }
    // The drag term and the second derivative as the message writes them.
    EXPECT_EQ(ElementAt(*omm, 3).Bstar, -0.22483e-4L) << e.file;
    EXPECT_EQ(ElementAt(*omm, 1).Bstar, 0.3855e-4L) << e.file;
    EXPECT_EQ(ElementAt(*omm, 1).MeanMotionSecondRate, 0) << e.file;
  }
}

TEST(OmmReaders, EpochForms) {
  struct Case {
    const char* text;
    long double expected;  // JD
  };
  const long double jan20 = CalendarToJD(20, 1, 2018);
  const Case cases[] = {
      {"2018-01-20T12:00:00", jan20 + 0.5L},
      {"2018-020T12:00:00.000", jan20 + 0.5L},
      {"2018-01-20", jan20},
      {"2018-01-20T00:00:00.5Z", jan20 + 0.5L / 86400},
      {"2018-01-20T23:59:59.123456789123", jan20 + (86399.123456789123L) / 86400},
      {"2016-12-31T06:00:00", CalendarToJD(31, 12, 2016) + 0.25L},
      {"2016-366T06:00:00", CalendarToJD(31, 12, 2016) + 0.25L},
  };
  std::vector<SetTexts> sets = Sets();
  for (const Case& c : cases) {
    OmmFields fields(sets[0].omm.begin(), sets[0].omm.end());
    fields["EPOCH"] = c.text;
    std::string fault;
    const auto set = OmmRecordToElementSet(fields, &fault);
    ASSERT_TRUE(set) << c.text << ": " << Cp1251ToUtf8(fault);
    EXPECT_NEAR(set->Epoch, c.expected, 1e-11L) << c.text;
  }
  for (const char* bad : {"2018-02-30T00:00:00", "2017-366T00:00:00", "2018-01-20T24:00:00", "20.01.2018",
                          "2018-01-20T12:00", "2018-01-20T12:00:00.", "18020.5"}) {
    OmmFields fields(sets[0].omm.begin(), sets[0].omm.end());
    fields["EPOCH"] = bad;
    std::string fault;
    EXPECT_FALSE(OmmRecordToElementSet(fields, &fault)) << bad;
    EXPECT_EQ(Cp1251ToUtf8(fault), std::string("поле EPOCH не читается: ") + bad);
  }
}

TEST(OmmReaders, BadRecordsArePassedOverWithAMessageAndTheRestReads) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string key, value;  // value "" with remove: the keyword is taken out
    bool remove;
    std::string fault;  // UTF-8
  };
  const Case cases[] = {
      {"missing", "MEAN_MOTION", "", true, "нет поля MEAN_MOTION"},
      {"missing id", "NORAD_CAT_ID", "", true, "нет поля NORAD_CAT_ID"},
      {"unreadable", "ECCENTRICITY", "0.00O3646", false, "поле ECCENTRICITY не читается: 0.00O3646"},
      {"SGP4-XP", "EPHEMERIS_TYPE", "4", false, "EPHEMERIS_TYPE = 4: читаются только элементы SGP4 (тип 0)"},
      {"theory", "MEAN_ELEMENT_THEORY", "DSST", false, "MEAN_ELEMENT_THEORY = DSST: читаются только элементы SGP4"},
      {"frame", "REF_FRAME", "GCRF", false, "REF_FRAME = GCRF: читаются только элементы SGP4"},
      // Physically impossible values, each refused with its reason (no set of them was ever propagated).
      {"eccentricity", "ECCENTRICITY", "1.2", false, "эксцентриситет вне [0, 1): 1.2"},
      {"tiny mean motion", "MEAN_MOTION", "1e-300", false,
       "орбита за сферой действия Земли, среднее движение в об/сут: 1e-300"},
      {"huge mean motion", "MEAN_MOTION", "1000", false, "среднее движение вне (0, 20] об/сут: 1000"},
      {"negative mean motion", "MEAN_MOTION", "-15", false, "среднее движение вне (0, 20] об/сут: -15"},
      {"huge BSTAR", "BSTAR", "1e308", false, "BSTAR вне ±1: 1e+308"},
      {"huge rate", "MEAN_MOTION_DOT", "-3.5", false, "первая производная среднего движения вне ±1: -3.5"},
      {"huge second rate", "MEAN_MOTION_DDOT", "2e10", false, "вторая производная среднего движения вне ±1: 2e+10"},
      {"inclination", "INCLINATION", "500", false, "наклонение вне 0...180 градусов: 500"},
      {"negative inclination", "INCLINATION", "-0.5", false, "наклонение вне 0...180 градусов: -0.5"},
  };
  for (const Case& c : cases) {
    std::vector<SetTexts> sets = Sets();
    auto& fields = sets[1].omm;  // HST, the second record
    if (c.remove)
      std::erase_if(fields, [&c](const auto& f) { return f.first == c.key; });
    else {
      bool found = false;
      for (auto& f : fields)
        if (f.first == c.key) f.second = c.value, found = true;
      if (!found) fields.emplace_back(c.key, c.value);
    }
    for (const auto& [name, text] :
         std::vector<std::pair<std::string, std::string>>{{"bad.kvn", Kvn(sets)}, {"bad.json", Json(sets)}}) {
      const std::string path = dir.Write(name, text);
      const auto state = ReadDetected(path);
      EXPECT_EQ(state->ElementCount, 3) << c.what << " " << name;
      EXPECT_EQ(Cp1251ToUtf8(state->message), path + ": запись 2 (HST): " + c.fault) << c.what << " " << name;
      EXPECT_EQ(ElementAt(*state, 2).Name, "VANGUARD 1");
    }
  }
  // Two bad records: the first is named, the count given.
  std::vector<SetTexts> sets = Sets();
  std::erase_if(sets[0].omm, [](const auto& f) { return f.first == "BSTAR"; });
  std::erase_if(sets[2].omm, [](const auto& f) { return f.first == "EPOCH"; });
  const std::string path = dir.Write("two.xml", Xml(sets));
  const auto state = ReadDetected(path);
  EXPECT_EQ(state->ElementCount, 2);
  EXPECT_EQ(Cp1251ToUtf8(state->message),
            path + ": запись 1 (ISS (ZARYA)): нет поля BSTAR; всего пропущено записей: 2");
}

TEST(OmmReaders, DetectionLeavesOtherFilesToTheirKinds) {
  TempDir dir;
  const struct {
    const char* name;
    std::string text;
    char kind;
  } cases[] = {
      {"a.json", "{\"not\": \"elements\"}", 'Z'},
      {"b.json", "[1, 2,", 'Z'},
      {"c.xml", "<?xml version=\"1.0\"?><oem><EPOCH>1</EPOCH></oem>", 'Z'},
      {"d.xml", "<ndm><omm><EPOCH>2018-01-20</EPOCH><MEAN_MOTION>1</MEAN_MOTION>", 'Z'},  // not well formed
      {"e.csv", "NAME,VALUE\n1,2\n", 'Z'},
      {"f.kvn", "CCSDS_OPM_VERS = 2.0\nEPOCH = 2018-01-20\n", 'Z'},
      // a CSV row may begin with "1" and the next with "2": still a CSV file
      {"g.csv", "OBJECT_NAME,EPOCH,MEAN_MOTION\n1KUNS,2018-01-20,15\n2KUNS,2018-01-20,15\n", kOmmCsvKind},
      {"h.json", "\xEF\xBB\xBF{\"EPOCH\": \"2018-01-20\", \"MEAN_MOTION\": 15}", kOmmJsonKind},
  };
  for (const auto& c : cases) EXPECT_EQ(DetectElementFormat(dir.Write(c.name, c.text)), c.kind) << c.name;
  // The bundled files keep their kinds.
  EXPECT_EQ(DetectElementFormat(test::DataFile("visual.tle")), 'N');
  EXPECT_EQ(DetectElementFormat(test::DataFile("sample.irv")), 'I');
  EXPECT_EQ(DetectElementFormat(test::DataFile("sample-relative.txt")), 'R');
  EXPECT_EQ(DetectElementFormat(test::DataFile("sample.elm")), 'K');
}

TEST(OmmReaders, NamesAndNumbersBeyondTheTwoLineColumns) {
  TempDir dir;
  // A nine-digit number, no OBJECT_NAME and no OBJECT_ID; a name longer than 16 characters in UTF-8 Cyrillic.
  const std::string json =
      "[{\"NORAD_CAT_ID\": 270001234, \"EPOCH\": \"2018-01-20T12:00:00\", \"MEAN_MOTION\": 15.5, "
      "\"ECCENTRICITY\": 0.001, \"INCLINATION\": 51.6, \"RA_OF_ASC_NODE\": 10, \"ARG_OF_PERICENTER\": 20, "
      "\"MEAN_ANOMALY\": 30, \"BSTAR\": 0, \"MEAN_MOTION_DOT\": 0, \"MEAN_MOTION_DDOT\": 0},"
      "{\"OBJECT_NAME\": \"Спутник очень длинное имя\", \"NORAD_CAT_ID\": \"100001\", \"EPOCH\": "
      "\"2018-01-20T12:00:00\", \"MEAN_MOTION\": \"15.5\", \"ECCENTRICITY\": \"0.001\", \"INCLINATION\": \"51.6\", "
      "\"RA_OF_ASC_NODE\": \"10\", \"ARG_OF_PERICENTER\": \"20\", \"MEAN_ANOMALY\": \"30\", \"BSTAR\": \"0\", "
      "\"MEAN_MOTION_DOT\": \"0\", \"MEAN_MOTION_DDOT\": \"0\"}]";
  const auto state = ReadDetected(dir.Write("n.json", json));
  ASSERT_EQ(state->ElementCount, 2);
  EXPECT_EQ(ElementAt(*state, 1).CatalogueNumber, 270001234);
  EXPECT_EQ(ElementAt(*state, 1).Name, "270001234-18020.");
  EXPECT_EQ(ElementAt(*state, 1).DesignatorCode, ParseDesignator("      "));
  EXPECT_EQ(ElementAt(*state, 2).CatalogueNumber, 100001);
  // The set keeps the whole name; the fixed name field of reports shows its first 16 letters.
  EXPECT_EQ(Cp1251ToUtf8(ElementAt(*state, 2).Name), "Спутник очень длинное имя");
  EXPECT_EQ(Cp1251ToUtf8(ReportName(ElementAt(*state, 2).Name)), "Спутник очень дл");
}

TEST(OmmReaders, AFileThatIsNoLongerOfItsKindLeavesTheList) {
  TempDir dir;
  const std::vector<SetTexts> sets = Sets();
  const std::string kvn = dir.Write("a.kvn", Kvn(sets));
  ElementListState state;
  ReadElementFile(state, kvn, DetectElementFormat(kvn));
  ASSERT_EQ(state.ElementCount, 4);
  const std::string broken = dir.Write("b.json", "[{\"EPOCH\": \"2018-01-20\", \"MEAN_MOTION\": 15");
  const std::string xml = dir.Write("c.xml", "<ndm><omm><EPOCH>2018-01-20</EPOCH>");
  for (const auto& [path, kind] : {std::pair{broken, kOmmJsonKind}, std::pair{xml, kOmmXmlKind},
                                   std::pair{kvn, kOmmCsvKind}, std::pair{kvn, kOmmJsonKind}}) {
    EXPECT_EQ(ReadElementFile(state, path, kind), NoElementsMessage(path)) << path << " " << kind;
    EXPECT_EQ(state.ElementCount, 4);
    EXPECT_EQ(ElementAt(state, 4).Name, "ALPHA GEO");
  }
  state.message.clear();
  ReadOmmFile(state, dir.Path() + "/absent.json", kOmmJsonKind);
  EXPECT_EQ(state.ElementCount, 4);
  EXPECT_EQ(state.message, "");
}

// More sets than the old fixed arrays (23,777): every set is kept, and only the record passed over is said.
TEST(OmmReaders, MoreSetsThanTheOldListReadWholeBadRecordSaid) {
  TempDir dir;
  const std::vector<SetTexts> sets = SameKeywords(Sets());
  std::string csv = Csv({sets[0]});
  const std::string row = csv.substr(csv.find('\n') + 1);
  std::string bad = row;
  bad.replace(bad.find("15.54190080"), 11, "fifteen");
  csv += bad;
  for (int k = 0; k < 23777 + 1; ++k) csv += row;
  const std::string path = dir.Write("many.csv", csv);
  const auto state = ReadDetected(path);
  EXPECT_EQ(state->ElementCount, 23777 + 2);
  EXPECT_EQ(state->message, path + std::string(": запись 2 (ISS (ZARYA)): поле MEAN_MOTION не читается: fifteen"_cp));
}

TEST(OmmReaders, CsvCellsInQuotes) {
  TempDir dir;
  const std::string header =
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
      "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
      "MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";
  const std::string rest = ",2018-01-20T12:00:00,15.5,.001,51.6,10,20,30,0,U,";
  const std::string csv = header + "\"SAT, \"\"A\"\"\",\"2018-001A\"" + rest + "43001,999,1,0,0,0\n\n" +
                          "\"TWO\nLINES\",2018-001B" + rest + "43002,999,1,0,0,0\n";
  const auto state = ReadDetected(dir.Write("q.csv", csv));
  EXPECT_EQ(state->message, "");
  ASSERT_EQ(state->ElementCount, 2);
  EXPECT_EQ(ElementAt(*state, 1).Name, "SAT, \"A\"");
  EXPECT_EQ(ElementAt(*state, 1).DesignatorCode, 1800101);
  EXPECT_EQ(ElementAt(*state, 2).Name, "TWO LINES");  // a name is one line
  EXPECT_EQ(ElementAt(*state, 2).CatalogueNumber, 43002);
}

// The samples python3-sgp4 ships (MIT licence), when that package is installed.
TEST(OmmReaders, PythonSgp4Samples) {
  const std::string folder = "/usr/lib/python3/dist-packages/sgp4/";
  TempDir dir;
  const SetTexts vanguard = Sets()[2];
  const auto twoLine =
      ReadDetected(dir.Write("v.tle", vanguard.name + "\n" + vanguard.line1 + "\n" + vanguard.line2 + "\n"));
  ASSERT_EQ(twoLine->ElementCount, 1);
  int read = 0;
  for (const auto& [file, kind] :
       {std::pair{"sample_omm.xml", kOmmXmlKind}, std::pair{"sample_omm.csv", kOmmCsvKind}}) {
    const std::string path = folder + file;
    if (!test::FileReadable(path)) continue;
    char detected = 0;
    const auto state = ReadDetected(path, &detected);
    EXPECT_EQ(detected, kind) << file;
    EXPECT_EQ(state->message, "") << file;
    ASSERT_EQ(state->ElementCount, 1) << file;
    ExpectSameRecord(ElementAt(*state, 1), ElementAt(*twoLine, 1), file);
    EXPECT_EQ(ElementAt(*state, 1).Bstar, -0.22483e-4L);
    ++read;
  }
  if (read == 0) GTEST_SKIP() << "python3-sgp4's sample_omm.xml and sample_omm.csv are not installed";
}

}  // namespace
}  // namespace zen
