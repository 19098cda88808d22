-- The claim's case names a man and a woman as opponents (the main one
-- first), so that its documents show both with their own endings, and its
-- internal memo holds the amounts that the demo's document types read.
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  values (gen_id(GEN_CRY_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 3, 2, '-');
update T_YPOTHES set YP_INTERNMEMO = 'ΠΟΣΟ ΑΓΩΓΗΣ: {12500,50}' || ascii_char(13) || ascii_char(10) || 'ΠΟΣΟ ΟΦΕΙΛΗΣ: 3200'
  where YP_ARC1 = 'Α-101/2026';
