-- The claim's case names a man and a woman as opponents (the main one
-- first), so that its documents show both with their own endings and home
-- addresses, and its internal memo holds the amounts that the demo's
-- document types read.
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  values (gen_id(GEN_CRY_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 3, 2, '-');
update T_YPOTHES set YP_INTERNMEMO = 'ΠΟΣΟ ΑΓΩΓΗΣ: {12500,50}' || ascii_char(13) || ascii_char(10) || 'ΠΟΣΟ ΟΦΕΙΛΗΣ: 3200'
  where YP_ARC1 = 'Α-101/2026';
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '134679855'), 21, 'Δ0', 'Θηβών 210', '[ΟΙΚΙΑ]', 'Περιστέρι', '12134', 2024, 5, 1, 1);
