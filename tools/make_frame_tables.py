#!/usr/bin/python3
"""Writes src/frames/NutationTable.cpp and src/frames/ConstellationBoundaries.cpp from the published tables.

Usage: tools/make_frame_tables.py NUTATION_CSV BOUNDARIES_CSV SRC_FRAMES_DIR

The inputs are the IAU 1980 nutation series (106 terms, multipliers Om l lp F D, coefficients in arcseconds) and
Roman's (1987) B1875.0 constellation boundaries (357 rows). The checks below stop the tool before it writes a
wrong table.
"""
import csv
import sys

ABBREVIATIONS = ("And Ant Aps Aqr Aql Ara Ari Aur Boo Cae Cam Cnc CVn CMa CMi Cap Car Cas Cen Cep Cet Cha Cir Col "
                 "Com CrA CrB Crv Crt Cru Cyg Del Dor Dra Equ Eri For Gem Gru Her Hor Hya Hyi Ind Lac Leo LMi Lep "
                 "Lib Lup Lyn Lyr Men Mic Mon Mus Nor Oct Oph Ori Pav Peg Per Phe Pic Psc PsA Pup Pyx Ret Sge Sgr "
                 "Sco Scl Sct Ser Sex Tau Tel Tri TrA Tuc UMa UMi Vel Vir Vol Vul").split()


def rows(path):
    with open(path, newline="") as f:
        lines = [line for line in f if not line.startswith("#")]
    return list(csv.DictReader(lines))


def main():
    nutation_csv, boundaries_csv, out_dir = sys.argv[1:4]
    assert len(ABBREVIATIONS) == 88 and len(set(ABBREVIATIONS)) == 88

    terms = rows(nutation_csv)
    assert len(terms) == 106, len(terms)
    assert [int(t["term"]) for t in terms] == list(range(1, 107))
    first, ninth, last = terms[0], terms[8], terms[105]
    assert (first["Om"], first["S"], first["C"]) == ("1", "-17.1996", "9.2025")
    assert (ninth["Om"], ninth["F"], ninth["D"], ninth["S"]) == ("2", "2", "-2", "-1.3187")
    assert (last["lp"], last["D"], last["Om"], last["S"]) == ("1", "1", "0", "0.0001")
    with open(f"{out_dir}/NutationTable.cpp", "w") as out:
        out.write("// The 106 terms of the IAU 1980 theory of nutation in the published order (Seidelmann 1982;\n"
                  "// Explanatory Supplement 1992, table 3.222.1). Written by tools/make_frame_tables.py.\n"
                  "#include \"frames/Nutation.h\"\n\nnamespace zen {\n\n"
                  "// Om, l, l', F, D; S, Sdot, C, Cdot (arcseconds).\n"
                  "const std::array<NutationTerm, kNutationTermCount> kNutationTerms = {{\n")
        for t in terms:
            m = ", ".join(f"{int(t[k]):2d}" for k in ("Om", "l", "lp", "F", "D"))
            c = ", ".join(f"{t[k]}L" for k in ("S", "Sdot", "C", "Cdot"))
            out.write(f"    {{{{{m}}}, {c}}},\n")
        out.write("}};\n\n}  // namespace zen\n")

    bounds = rows(boundaries_csv)
    assert len(bounds) == 357, len(bounds)
    assert set(b["abbr"] for b in bounds) == set(ABBREVIATIONS)
    assert bounds[-1] == {"ra_low_h": "0.0000", "ra_high_h": "24.0000", "dec_low_deg": "-90.0000", "abbr": "Oct"}
    decs = [float(b["dec_low_deg"]) for b in bounds]
    assert all(a >= b for a, b in zip(decs, decs[1:])), "rows must run from north to south"
    with open(f"{out_dir}/ConstellationBoundaries.cpp", "w") as out:
        out.write("// Constellation boundaries for the equinox B1875.0 after Roman (1987), PASP 99, 695, in the\n"
                  "// published order (north to south, 357 rows). Written by tools/make_frame_tables.py.\n"
                  "#include \"frames/Constellations.h\"\n\nnamespace zen {\n\n"
                  "// Lower RA, upper RA (hours), lower declination (degrees), constellation number 1-88.\n"
                  "const std::array<ConstellationBoundary, kConstellationBoundaryCount> kConstellationBoundaries = {{\n")
        for b in bounds:
            number = ABBREVIATIONS.index(b["abbr"]) + 1
            out.write(f"    {{{float(b['ra_low_h']):.4f}f, {float(b['ra_high_h']):.4f}f, "
                      f"{float(b['dec_low_deg']):.4f}f, {number}}},  // {b['abbr']}\n")
        out.write("}};\n\n}  // namespace zen\n")


if __name__ == "__main__":
    main()
