-- The time the three handlers recorded on their cases' actions: 30 to 120
-- minutes on every progress, economic and related-file action of a case,
-- two of three of them chargeable, so that the study of time spent shows
-- rows for each handler.
update T_ENERG set EN_DURATION = 30 + mod(EN_ID * 37, 91) where EN_YPOTH > 0 and EN_CATEG not between 980 and 982;
update T_ENERG set EN_DURATION_CONF = case when mod(EN_ID, 3) = 0 then 0 else EN_DURATION end where EN_YPOTH > 0 and EN_CATEG not between 980 and 982;
update T_ECONOM set EN_DURATION = 30 + mod(EN_ID * 41, 91) where EN_YPOTH > 0;
update T_ECONOM set EN_DURATION_CONF = case when mod(EN_ID, 3) = 1 then 0 else EN_DURATION end where EN_YPOTH > 0;
update T_RELFILES set EN_DURATION = 30 + mod(EN_ID * 43, 91) where EN_YPOTH > 0;
update T_RELFILES set EN_DURATION_CONF = case when mod(EN_ID, 3) = 2 then 0 else EN_DURATION end where EN_YPOTH > 0;
